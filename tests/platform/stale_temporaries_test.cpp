#include "platform/posix/stale_temporaries.h"
#include "platform/posix/unique_fd.h"
#include "platform/stale_temporaries.h"
#include "platform/temp_name.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/file_test_support.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <unistd.h>

namespace {

using platform::IsTemporaryName;
using platform::TemporaryName;

TEST(TemporaryNameTest, OnlyTheExactFormOfItsStemIsRecognised) {
    const std::string copyName = TemporaryName();
    const std::string settingsName = TemporaryName("Vellumtide.ini");
    EXPECT_TRUE(IsTemporaryName(copyName));
    EXPECT_TRUE(IsTemporaryName(settingsName, "Vellumtide.ini"));
    EXPECT_FALSE(IsTemporaryName(settingsName));
    EXPECT_FALSE(IsTemporaryName(copyName, "Vellumtide.ini"));
    EXPECT_NE(copyName, TemporaryName());

    for (const char* other : {".vellumtide-0123456789abcdef.jpg", ".vellumtide-0123456789abcde.tmp",
                              ".vellumtide-0123456789ABCDEF.tmp", "vellumtide-0123456789abcdef.tmp",
                              ".vellumtide-0123456789abcdef.tmp.jpg", "IMG_0001.JPG"}) {
        EXPECT_FALSE(IsTemporaryName(other)) << other;
    }
    EXPECT_TRUE(IsTemporaryName(".vellumtide-0123456789abcdef.tmp"));
}

TEST(StaleTemporariesTest, RemovesOnlyUnheldTemporariesOfItsOwnForm) {
    fixtures::TempTree tree;
    const std::string stale = TemporaryName();
    const std::string held = TemporaryName();
    const std::string settings = TemporaryName("Vellumtide.ini");
    for (const std::string& name :
         {stale, held, settings, std::string("IMG_0001.JPG"), std::string(".vellumtide-notes.tmp")})
        tree.addFile(name, "data", 0);
    const platform::posix::UniqueFd writer(open(tree.path(held).c_str(), O_WRONLY | O_CLOEXEC));
    ASSERT_TRUE(platform::posix::HoldTemporary(writer.Get()));

    platform::RemoveStaleTemporaries(tree.u16(""));

    EXPECT_EQ(platform_test::NamesIn(tree.root()),
              (std::set<std::string>{held, settings, "IMG_0001.JPG", ".vellumtide-notes.tmp"}));
}

// A writer closes its file (to see the close's result) before publishing it, and keeps a
// duplicate open meanwhile: the lock must go only with the last descriptor.
TEST(StaleTemporariesTest, CreatedTemporaryIsHeldUntilItsLastDescriptorCloses) {
    fixtures::TempTree tree;
    const platform::posix::UniqueFd folder(
        open(tree.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::string name;
    platform::posix::UniqueFd writer(
        platform::posix::CreateHeldTemporary(folder.Get(), "vellumtide", name));
    ASSERT_TRUE(writer.Valid());
    EXPECT_TRUE(IsTemporaryName(name));
    platform::posix::UniqueFd duplicate(dup(writer.Get()));

    platform::RemoveStaleTemporaries(tree.u16(""));
    EXPECT_EQ(platform_test::NamesIn(tree.root()), std::set<std::string>{name});
    writer.Reset(-1);
    platform::RemoveStaleTemporaries(tree.u16(""));
    EXPECT_EQ(platform_test::NamesIn(tree.root()), std::set<std::string>{name});
    duplicate.Reset(-1);
    platform::RemoveStaleTemporaries(tree.u16(""));
    EXPECT_TRUE(platform_test::NamesIn(tree.root()).empty());
}

TEST(StaleTemporariesTest, NamesOfItsFormThatAreNoFilesStay) {
    fixtures::TempTree tree;
    tree.addFile("photo.jpg", "data", 0);
    const std::string folder = TemporaryName();
    const std::string link = TemporaryName();
    tree.addFolder(folder);
    std::filesystem::create_symlink(tree.path("photo.jpg"), tree.path(link));

    platform::RemoveStaleTemporaries(tree.u16(""));

    EXPECT_EQ(platform_test::NamesIn(tree.root()),
              (std::set<std::string>{folder, link, "photo.jpg"}));
}

} // namespace
