// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_reader.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/file_test_support.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Exercises FileReader on small files in a temporary tree: reads at given offsets, appends of
// whole runs, and paths that must not open. The reading tests add one file of ten known bytes and
// open it through the tree's UTF-16 path, so expected results follow from the digits.
// ExpectNotOpened holds the contract shared by the last two tests: a reader that did not open
// reports it, and its ReadAt returns -1 rather than 0, so failure cannot pass for end of file.
void ExpectNotOpened(const fixtures::TempTree& tree, const char* name) {
    const platform::FileReader file(tree.U16(name));
    EXPECT_FALSE(file.IsOpen());
    char byte = 0;
    EXPECT_EQ(file.ReadAt(0, &byte, 1), -1);
}

TEST(FileReader, ReadsAtTheOffsetsAsked) {
    const fixtures::TempTree tree;
    tree.AddFile("file", "0123456789", 0);
    const platform::FileReader file(tree.U16("file"));
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Size(), 10);

    struct ReadCase {
        std::int64_t offset;
        std::size_t size;
        std::int64_t expectedCount;
        std::string expectedBytes;
    };
    // The file has ten bytes: 4 asked at offset 8 gives the 2 that remain, a start at or past 10
    // gives 0, and a negative offset is an error, -1.
    const ReadCase cases[] = {
        {0, 4, 4, "0123"}, {6, 4, 4, "6789"}, {8, 4, 2, "89"},
        {10, 4, 0, ""},    {100, 4, 0, ""},   {-1, 4, -1, ""},
    };
    for (const ReadCase& read : cases) {
        SCOPED_TRACE(testing::Message() << read.offset << " +" << read.size);
        std::string buffer(read.size, '\0');
        const std::int64_t count = file.ReadAt(read.offset, buffer.data(), buffer.size());
        EXPECT_EQ(count, read.expectedCount);
        // Cast to size_t, a count of -1 would become a huge length and compare the whole buffer.
        if (count >= 0) {
            EXPECT_EQ(buffer.substr(0, static_cast<std::size_t>(count)), read.expectedBytes);
        }
    }
}

// Bytes are appended only when all of them were read, so a copy never holds part of a block.
TEST(FileReader, AppendsWholeRunsOrNothing) {
    const fixtures::TempTree tree;
    tree.AddFile("file", "0123456789", 0);
    const platform::FileReader file(tree.U16("file"));
    std::string bytes = "ab";
    EXPECT_TRUE(file.AppendAt(2, 3, bytes));
    EXPECT_EQ(bytes, "ab234");
    // Only two of the three bytes exist from offset 8, so "89" must not reach the string.
    EXPECT_FALSE(file.AppendAt(8, 3, bytes));
    EXPECT_FALSE(file.AppendAt(-1, 1, bytes));
    EXPECT_EQ(bytes, "ab234");
}

TEST(FileReader, OpensRegularFilesOnly) {
    const fixtures::TempTree tree;
    tree.AddFolder("folder");
    for (const char* name : {"folder", "missing"}) {
        SCOPED_TRACE(name);
        ExpectNotOpened(tree, name);
    }
}

TEST(FileReader, APipeIsRefusedWithoutBlocking) {
    const fixtures::TempTree tree;
    if (!platform_test::MakePipe(tree.Path("fifo")))
        GTEST_SKIP() << "no named pipes in this file system";
    // A pipe with no writer would hold a blocking open for ever.
    ExpectNotOpened(tree, "fifo");
}

} // namespace
