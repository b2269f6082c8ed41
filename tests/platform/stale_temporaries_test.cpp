// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stale_temporaries.h"
#include "platform/temp_name.h"
#include "tests/fixtures/held_temporary.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/file_test_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using platform::IsTemporaryName;
using platform::TemporaryName;

// Checks how temporary files are recognised by name and how leftovers are cleared from a folder. A
// name has to match the exact form for its stem, and the clean-up then removes such a file only if
// no writer still holds it. The tests fill a scratch folder, run the clean-up and compare the
// names that remain. Files held by a writer, names of another form, folders and links must all
// survive.
TEST(TemporaryNameTest, OnlyTheExactFormOfItsStemIsRecognised) {
    const std::string copyName = TemporaryName();
    const std::string settingsName = TemporaryName("Vellumtide.ini");
    EXPECT_TRUE(IsTemporaryName(copyName));
    EXPECT_TRUE(IsTemporaryName(settingsName, "Vellumtide.ini"));
    // The stem has to agree in both directions: neither kind of name passes for the other.
    EXPECT_FALSE(IsTemporaryName(settingsName));
    EXPECT_FALSE(IsTemporaryName(copyName, "Vellumtide.ini"));
    EXPECT_NE(copyName, TemporaryName());

    // Each entry breaks the form in one way or is an ordinary name: another extension, 15 digits
    // instead of 16, capital digits, no leading dot, or text after the extension.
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
        tree.AddFile(name, "data", 0);
    // The hold must be in place before the clean-up runs, as it is all that sets this file apart
    // from the stale one.
    const fixtures::HeldTemporary writer(tree.Path(held));
    ASSERT_TRUE(writer.IsHeld());

    platform::RemoveStaleTemporaries(tree.U16(""));

    // Only the stale name is gone. The settings temporary stays although nobody holds it, because
    // its stem is not the one cleared here.
    EXPECT_EQ(platform_test::NamesIn(tree.Root()),
              (std::set<std::string>{held, settings, "IMG_0001.JPG", ".vellumtide-notes.tmp"}));
}

// A writer closes its file (to see the close's result) before publishing it, and keeps a
// duplicate open meanwhile: the lock must go only with the last descriptor.
TEST(StaleTemporariesTest, CreatedTemporaryIsHeldUntilItsLastDescriptorCloses) {
    fixtures::TempTree tree;
    platform_test::CreatedTemporary created(tree.Root());
    ASSERT_TRUE(created.Valid());
    const std::string name = created.Name();
    EXPECT_TRUE(IsTemporaryName(name));

    platform::RemoveStaleTemporaries(tree.U16(""));
    EXPECT_EQ(platform_test::NamesIn(tree.Root()), std::set<std::string>{name});
    // One descriptor remains open after this, so the next clean-up must still leave the file
    // alone.
    created.CloseFirst();
    platform::RemoveStaleTemporaries(tree.U16(""));
    EXPECT_EQ(platform_test::NamesIn(tree.Root()), std::set<std::string>{name});
    // With the last descriptor closed the file counts as abandoned, and the same call that spared
    // it twice now removes it.
    created.CloseSecond();
    platform::RemoveStaleTemporaries(tree.U16(""));
    EXPECT_TRUE(platform_test::NamesIn(tree.Root()).empty());
}

TEST(StaleTemporariesTest, NamesOfItsFormThatAreNoFilesStay) {
    fixtures::TempTree tree;
    tree.AddFile("photo.jpg", "data", 0);
    // Both names have the right form and nobody holds them, so only the kind of entry can save
    // them.
    const std::string folder = TemporaryName();
    const std::string link = TemporaryName();
    tree.AddFolder(folder);
    std::set<std::string> names = {folder, "photo.jpg"};
    // Windows lets only some users make links.
    if (platform_test::MakeSymbolicLink(tree.Path("photo.jpg"), tree.Path(link)))
        names.insert(link);

    platform::RemoveStaleTemporaries(tree.U16(""));

    // The link's target, photo.jpg, must also still be there.
    EXPECT_EQ(platform_test::NamesIn(tree.Root()), names);
}

} // namespace
