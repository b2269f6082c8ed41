// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/file_range_rows.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Entries = std::vector<std::u16string>;

Entries Read(const FileRangeRows& rows) {
    Entries entries;
    for (std::size_t row = 0; row < rows.Size(); ++row)
        entries.push_back(rows[row]);
    return entries;
}

// A pick that skips entries starts a new piece; every row still reads its own entry.
TEST(FileRangeRows, PicksWithGapsReadTheEntriesPicked) {
    const auto list =
        std::make_shared<const Entries>(Entries{u"a", u"b", u"c", u"d", u"e", u"f", u"g"});
    FileRangeRows rows(list);
    EXPECT_TRUE(rows.Empty());
    const std::size_t picks[] = {1, 3, 4, 6};
    for (const std::size_t entry : picks)
        rows.Add(entry);
    EXPECT_EQ(rows.Size(), 4U);
    EXPECT_EQ(Read(rows), (Entries{u"b", u"d", u"e", u"g"}));
    EXPECT_EQ(rows.Back(), u"g");
    EXPECT_EQ(rows.ListSize(), 7U);
}

TEST(FileRangeRows, AWholeListIsEveryEntryInItsOrder) {
    EXPECT_EQ(Read(FileRangeRows(Entries{u"x", u"y", u"z"})), (Entries{u"x", u"y", u"z"}));
    EXPECT_TRUE(FileRangeRows(Entries{}).Empty());
    EXPECT_EQ(FileRangeRows().ListSize(), 0U);
}

// The rows keep the list alive after every other holder has let it go.
TEST(FileRangeRows, KeepTheirListAlive) {
    auto list = std::make_shared<const Entries>(Entries{u"a", u"b"});
    FileRangeRows rows(list);
    rows.Add(1);
    list.reset();
    EXPECT_EQ(Read(rows), Entries{u"b"});
}

} // namespace
