// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/last_error.h"
#include "platform/whole_file.h"
#include "tests/fixtures/held_temporary.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/file_test_support.h"
#include "tests/platform/system_codes.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <ios>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::WholeFileRead;

TEST(WholeFileTest, ReadsEveryByte) {
    fixtures::TempTree tree;
    // The length is given because the content holds a zero byte; built from the pointer alone, the
    // string would end after "FirstFile=".
    const std::string content("[LastUsed]\r\nFirstFile=\0x\n", 24);
    tree.AddFile("Vellumtide.ini", content, 0);
    // Not empty at the start, so a read that appended to the string instead of replacing it would
    // fail the comparison.
    std::string bytes = "replaced";

    ASSERT_EQ(platform::ReadWholeFile(tree.U16("Vellumtide.ini"), bytes), WholeFileRead::Read);

    EXPECT_EQ(bytes, content);
}

TEST(WholeFileTest, TellsAMissingFileFromOneThatCannotBeRead) {
    fixtures::TempTree tree;
    tree.AddFolder("folder");
    // Nothing named nowhere.ini is made, so the first link dangles; the second names itself. Both
    // must succeed for the link cases to run.
    const bool linked = platform_test::MakeSymbolicLink("nowhere.ini", tree.Path("dangling.ini")) &&
                        platform_test::MakeSymbolicLink("loop.ini", tree.Path("loop.ini"));
    struct Case {
        const char* name;
        WholeFileRead read;
        int code;
        bool isLink;
    };
    using namespace platform_test;
    // A missing folder counts as a missing file as well. On Windows the code still tells them
    // apart (3 against 2), while errno gives ENOENT for both. A folder or a loop is there but
    // unreadable, hence Failed.
    const Case cases[] = {{"missing.ini", WholeFileRead::Missing, kCodeFileMissing, false},
                          {"dangling.ini", WholeFileRead::Missing, kCodeFileMissing, true},
                          {"gone/a.ini", WholeFileRead::Missing, kCodeFolderMissing, false},
                          {"folder", WholeFileRead::Failed, kCodeIsAFolder, false},
                          {"loop.ini", WholeFileRead::Failed, kCodeLinkLoop, true}};
    for (const Case& c : cases) {
        if (c.isLink && !linked)
            continue; // Windows lets only some users make links
        // Filled anew for each case, to show that neither a missing file nor a failed read touches
        // the caller's string.
        std::string bytes = "kept";
        EXPECT_EQ(platform::ReadWholeFile(tree.U16(c.name), bytes), c.read) << c.name;
        // Must directly follow the read: the code tells of the latest failure, and another system
        // call in between could change it.
        EXPECT_EQ(platform::GetLastErrorCode(), c.code) << c.name;
        EXPECT_EQ(bytes, "kept");
    }
}

TEST(WholeFileTest, ReplacesContentKeepingModeAndLeavingNoTemporary) {
    fixtures::TempTree tree;
    tree.AddFile("Vellumtide.ini", "old", 0);
    // 0640 is neither the 0644 a new file gets under the mask 0022 nor a private 0600, so finding
    // it afterwards shows that the old file's bits were carried over.
    platform_test::SetPermissionBits(tree.Path("Vellumtide.ini"), 0640);

    ASSERT_TRUE(platform::ReplaceFileAtomically(tree.U16("Vellumtide.ini"), "new content"));
    // There is no such file yet, so the same call also creates one, and empty content still leaves
    // a file behind.
    ASSERT_TRUE(platform::ReplaceFileAtomically(tree.U16("created.ini"), ""));

    EXPECT_EQ(tree.Read("Vellumtide.ini"), "new content");
    if (platform_test::PermissionBitsAreKept()) {
        EXPECT_EQ(platform_test::PermissionBits(tree.Path("Vellumtide.ini")), 0640u);
    }
    EXPECT_TRUE(tree.Exists("created.ini"));
    // The exact set of names would show a leftover temporary as one name too many.
    EXPECT_EQ(platform_test::NamesIn(tree.Root()),
              (std::set<std::string>{"Vellumtide.ini", "created.ini"}));
}

// A new settings file gets the permission bits any new file of the user gets, not the private
// ones of a copy's temporary.
TEST(WholeFileTest, ANewFileGetsTheBitsTheCreationMaskLeaves) {
    struct Case {
        unsigned mask;
        unsigned bits;
    };
    // The bits are 0666 without those in the mask: 0027 takes write from the group and everything
    // from the others, which leaves 0640.
    const Case cases[] = {{0022, 0644}, {0027, 0640}, {0077, 0600}, {0, 0666}};
    for (const Case& c : cases) {
        // A new tree each round keeps created.ini a new file; in a shared one, later rounds would
        // replace an existing file and keep its bits.
        fixtures::TempTree tree;
        // Lives to the end of the round, so that the mask is in force when the replacement creates
        // its file.
        const platform_test::CreationMask mask(c.mask);

        ASSERT_TRUE(platform::ReplaceFileAtomically(tree.U16("created.ini"), "new"));

        EXPECT_EQ(tree.Read("created.ini"), "new");
        if (platform_test::PermissionBitsAreKept()) {
            EXPECT_EQ(platform_test::PermissionBits(tree.Path("created.ini")), c.bits)
                << "mask " << std::oct << c.mask;
        }
    }
}

TEST(WholeFileTest, FailedReplaceKeepsTheOldAndRemovesTheTemporary) {
    fixtures::TempTree tree;
    // The file inside makes settings a folder with content, and reading it later shows that the
    // folder came through untouched.
    tree.AddFile("settings/keep.txt", "inside", 0);

    // The target is a folder, which a file cannot take the place of. The code is EISDIR, or access
    // denied on Windows.
    EXPECT_FALSE(platform::ReplaceFileAtomically(tree.U16("settings"), "bytes"));
    EXPECT_EQ(platform::GetLastErrorCode(), platform_test::kCodeIsAFolder);
    // The folder for the file is missing, and the save reports that instead of making it.
    EXPECT_FALSE(platform::ReplaceFileAtomically(tree.U16("missing/a.ini"), "bytes"));
    EXPECT_EQ(platform::GetLastErrorCode(), platform_test::kCodeFolderMissing);

    EXPECT_EQ(tree.Read("settings/keep.txt"), "inside");
    // Neither failure may leave a temporary beside settings, nor a new folder named missing.
    EXPECT_EQ(platform_test::NamesIn(tree.Root()), std::set<std::string>{"settings"});
}

// A file the user could not write is never replaced, also when root runs the program: without
// its owner's write permission it counts as read-only, and the immutable flag stops everyone.
TEST(WholeFileTest, AFileTheUserCouldNotWriteIsNotReplaced) {
    struct Case {
        const char* label;
        unsigned mode;
        bool immutable;
        int code;
    };
    using platform_test::kCodeAccessDenied;
    // 0466 lets the group and others write but not the owner, so a test for just any write bit
    // would let it through. The immutable file has 0644, so there the refusal comes from the flag
    // and not from the bits; errno then gives EPERM instead of EACCES.
    const Case cases[] = {{"read-only for all", 0444, false, kCodeAccessDenied},
                          {"writable for others only", 0466, false, kCodeAccessDenied},
                          {"immutable", 0644, true, platform_test::kCodeDeletionRefused}};
    for (const Case& c : cases) {
        fixtures::TempTree tree;
        tree.AddFile("Vellumtide.ini", "old", 0);
        platform_test::SetPermissionBits(tree.Path("Vellumtide.ini"), c.mode);
        // Declared after the tree, so it is destroyed first on every way out of the round: an
        // immutable file cannot be deleted with its tree.
        std::optional<platform_test::ImmutableFlag> frozen;
        if (c.immutable) {
            frozen.emplace(tree.Path("Vellumtide.ini"));
            // Only root may set the flag; there it must work.
            if (!frozen->IsSet()) {
                ASSERT_FALSE(platform_test::IsSuperUser())
                    << "no immutable flag on this file system";
                // Gives up this round only; GTEST_SKIP would mark the whole test as skipped after
                // the other cases had run.
                continue;
            }
        }

        EXPECT_FALSE(platform::ReplaceFileAtomically(tree.U16("Vellumtide.ini"), "new")) << c.label;
        EXPECT_EQ(platform::GetLastErrorCode(), c.code) << c.label;

        // The flag has to last through the replacement and is no longer needed for the checks that
        // follow.
        frozen.reset();
        EXPECT_EQ(tree.Read("Vellumtide.ini"), "old") << c.label;
        if (platform_test::PermissionBitsAreKept()) {
            EXPECT_EQ(platform_test::PermissionBits(tree.Path("Vellumtide.ini")), c.mode)
                << c.label;
        }
        EXPECT_EQ(platform_test::NamesIn(tree.Root()), std::set<std::string>{"Vellumtide.ini"});
    }
}

// Dotfile managers keep the settings file as a link: the save replaces the file at the end of
// the links, with its temporary beside it, and every link stays.
TEST(WholeFileTest, ALinkIsFollowedToTheFileItNames) {
    struct Case {
        const char* label;
        // A target that begins with "@/" stands for an absolute path inside the tree, whose place
        // is known only at run time.
        std::vector<std::pair<std::string, std::string>> links; // where, pointing at
        const char* file;                                       // where the content lands
        bool existed;
    };
    // In the chain, bin/Vellumtide.ini leads to ../links/settings, which is links/settings seen
    // from bin; that link leads on to ../dotfiles/real.ini, which is dotfiles/real.ini seen from
    // links.
    const Case cases[] = {
        {"relative",
         {{"bin/Vellumtide.ini", "../dotfiles/vellumtide.conf"}},
         "dotfiles/vellumtide.conf",
         true},
        {"absolute",
         {{"bin/Vellumtide.ini", "@/dotfiles/vellumtide.conf"}},
         "dotfiles/vellumtide.conf",
         true},
        {"a chain, each relative to its own folder",
         {{"bin/Vellumtide.ini", "../links/settings"}, {"links/settings", "../dotfiles/real.ini"}},
         "dotfiles/real.ini",
         true},
        {"dangling", {{"bin/Vellumtide.ini", "../dotfiles/new.ini"}}, "dotfiles/new.ini", false},
    };
    for (const Case& c : cases) {
        fixtures::TempTree tree;
        tree.AddFolder("bin");
        tree.AddFolder("links");
        tree.AddFolder("dotfiles");
        // The dangling case has no old file, so its content is created at the link's target and
        // there are no bits to compare.
        if (c.existed) {
            tree.AddFile(c.file, "old", 0);
            platform_test::SetPermissionBits(tree.Path(c.file), 0640);
        }
        for (const auto& [where, target] : c.links) {
            // substr(2) drops the "@/", so "@/dotfiles/vellumtide.conf" becomes the tree's own
            // path of that file. Any other target goes into the link as written and is resolved
            // from the folder the link stands in.
            const std::filesystem::path resolved = target.starts_with('@')
                                                       ? tree.Path(target.substr(2))
                                                       : std::filesystem::path(target);
            if (!platform_test::MakeSymbolicLink(resolved, tree.Path(where)))
                GTEST_SKIP() << "this user may not make symbolic links here";
        }

        ASSERT_TRUE(platform::ReplaceFileAtomically(tree.U16("bin/Vellumtide.ini"), "new"))
            << c.label;

        EXPECT_EQ(tree.Read(c.file), "new") << c.label;
        if (c.existed && platform_test::PermissionBitsAreKept()) {
            EXPECT_EQ(platform_test::PermissionBits(tree.Path(c.file)), 0640u) << c.label;
        }
        // is_symlink looks at the entry itself and does not follow it, so a plain file put in a
        // link's place would be noticed.
        for (const auto& link : c.links)
            EXPECT_TRUE(std::filesystem::is_symlink(tree.Path(link.first))) << c.label;
        // A temporary left beside the link would show here, one left beside the real file in the
        // count of dotfiles.
        EXPECT_EQ(platform_test::NamesIn(tree.Path("bin")),
                  std::set<std::string>{"Vellumtide.ini"});
        EXPECT_EQ(platform_test::NamesIn(tree.Path("dotfiles")).size(), 1u) << c.label;
    }
}

TEST(WholeFileTest, AReadOnlyFileBehindALinkIsNotReplaced) {
    fixtures::TempTree tree;
    tree.AddFile("dotfiles/vellumtide.conf", "old", 0);
    // The read-only bits are on the file and not on the link, so the save has to follow the link
    // before it judges whether it may write.
    platform_test::SetPermissionBits(tree.Path("dotfiles/vellumtide.conf"), 0444);
    if (!platform_test::MakeSymbolicLink("dotfiles/vellumtide.conf", tree.Path("Vellumtide.ini")))
        GTEST_SKIP() << "this user may not make symbolic links here";

    EXPECT_FALSE(platform::ReplaceFileAtomically(tree.U16("Vellumtide.ini"), "new"));

    EXPECT_EQ(tree.Read("dotfiles/vellumtide.conf"), "old");
    EXPECT_TRUE(std::filesystem::is_symlink(tree.Path("Vellumtide.ini")));
}

TEST(WholeFileTest, ALoopOfLinksIsNotReplaced) {
    fixtures::TempTree tree;
    // A link can be made before its target exists, so a.ini can name b.ini first and b.ini then
    // close the circle.
    if (!platform_test::MakeSymbolicLink("b.ini", tree.Path("a.ini")) ||
        !platform_test::MakeSymbolicLink("a.ini", tree.Path("b.ini")))
        GTEST_SKIP() << "this user may not make symbolic links here";

    EXPECT_FALSE(platform::ReplaceFileAtomically(tree.U16("a.ini"), "new"));
    EXPECT_EQ(platform::GetLastErrorCode(), platform_test::kCodeLinkLoop);
    // Following the links never ends at a file, so there is nothing to replace, and neither link
    // may be given up for a plain file.
    EXPECT_TRUE(std::filesystem::is_symlink(tree.Path("a.ini")));
    EXPECT_TRUE(std::filesystem::is_symlink(tree.Path("b.ini")));
}

// Saves killed half-way leave their temporaries; the next save of the same file removes those
// that nobody holds, and nothing else.
TEST(WholeFileTest, ASaveRemovesTheStaleTemporariesOfItsOwnFileOnly) {
    fixtures::TempTree tree;
    tree.AddFile("Vellumtide.ini", "old", 0);
    // The names of this file's temporaries: a dot, the file's name, a hyphen, sixteen hex digits
    // and .tmp.
    const std::string stale[] = {".Vellumtide.ini-0123456789abcdef.tmp",
                                 ".Vellumtide.ini-fedcba9876543210.tmp"};
    // Each temporary-like name here differs from a stale one in a single respect or more: it is
    // held, starts with another name, has no hex digits after the hyphen, or lacks the leading dot
    // and the digits.
    const std::set<std::string> kept = {
        "Vellumtide.ini",
        ".Vellumtide.ini-00000000000000aa.tmp", // held by a save still running
        ".vellumtide-0123456789abcdef.tmp",     // a copy's
        ".Other.ini-0123456789abcdef.tmp",      // another file's
        ".Vellumtide.ini-notes.tmp",
        "Vellumtide.ini.tmp"};
    for (const std::string& name : stale)
        tree.AddFile(name, "partial", 0);
    for (const std::string& name : kept) {
        // The settings file is already there with its old content and must not be overwritten with
        // "partial".
        if (name != "Vellumtide.ini")
            tree.AddFile(name, "partial", 0);
    }
    // Taken after the file is made and kept to the end of the test, so the temporary is held while
    // the save looks for stale ones.
    const fixtures::HeldTemporary writer(tree.Path(".Vellumtide.ini-00000000000000aa.tmp"));
    ASSERT_TRUE(writer.IsHeld());

    ASSERT_TRUE(platform::ReplaceFileAtomically(tree.U16("Vellumtide.ini"), "new"));

    EXPECT_EQ(tree.Read("Vellumtide.ini"), "new");
    // Equality works both ways: the two stale files are gone, every kept one is still there, and
    // the save has left no temporary of its own.
    EXPECT_EQ(platform_test::NamesIn(tree.Root()), kept);
}

} // namespace
