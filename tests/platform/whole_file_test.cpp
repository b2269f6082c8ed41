#include "platform/last_error.h"
#include "platform/posix/stale_temporaries.h"
#include "platform/posix/unique_fd.h"
#include "platform/whole_file.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/file_test_support.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using platform::WholeFileRead;

TEST(WholeFileTest, ReadsEveryByte) {
    fixtures::TempTree tree;
    const std::string content("[LastUsed]\r\nFirstFile=\0x\n", 24);
    tree.addFile("Vellumtide.ini", content, 0);
    std::string bytes = "replaced";

    ASSERT_EQ(platform::ReadWholeFile(tree.u16("Vellumtide.ini"), bytes), WholeFileRead::Read);

    EXPECT_EQ(bytes, content);
}

TEST(WholeFileTest, TellsAMissingFileFromOneThatCannotBeRead) {
    fixtures::TempTree tree;
    tree.addFolder("folder");
    ASSERT_EQ(symlink("nowhere.ini", tree.path("dangling.ini").c_str()), 0);
    ASSERT_EQ(symlink("loop.ini", tree.path("loop.ini").c_str()), 0);
    struct Case {
        const char* name;
        WholeFileRead read;
        int code;
    };
    const Case cases[] = {{"missing.ini", WholeFileRead::Missing, ENOENT},
                          {"dangling.ini", WholeFileRead::Missing, ENOENT},
                          {"gone/a.ini", WholeFileRead::Missing, ENOENT},
                          {"folder", WholeFileRead::Failed, EISDIR},
                          {"loop.ini", WholeFileRead::Failed, ELOOP}};
    for (const Case& c : cases) {
        std::string bytes = "kept";
        EXPECT_EQ(platform::ReadWholeFile(tree.u16(c.name), bytes), c.read) << c.name;
        EXPECT_EQ(platform::GetLastErrorCode(), c.code) << c.name;
        EXPECT_EQ(bytes, "kept");
    }
}

TEST(WholeFileTest, ReplacesContentKeepingModeAndLeavingNoTemporary) {
    fixtures::TempTree tree;
    tree.addFile("Vellumtide.ini", "old", 0);
    chmod(tree.path("Vellumtide.ini").c_str(), 0640);

    ASSERT_TRUE(platform::ReplaceFileAtomically(tree.u16("Vellumtide.ini"), "new content"));
    ASSERT_TRUE(platform::ReplaceFileAtomically(tree.u16("created.ini"), ""));

    EXPECT_EQ(tree.read("Vellumtide.ini"), "new content");
    EXPECT_EQ(platform_test::PermissionBits(tree.path("Vellumtide.ini")), 0640u);
    EXPECT_TRUE(tree.exists("created.ini"));
    EXPECT_EQ(platform_test::NamesIn(tree.root()),
              (std::set<std::string>{"Vellumtide.ini", "created.ini"}));
}

TEST(WholeFileTest, FailedReplaceKeepsTheOldAndRemovesTheTemporary) {
    fixtures::TempTree tree;
    tree.addFile("settings/keep.txt", "inside", 0);

    EXPECT_FALSE(platform::ReplaceFileAtomically(tree.u16("settings"), "bytes"));
    EXPECT_EQ(platform::GetLastErrorCode(), EISDIR);
    EXPECT_FALSE(platform::ReplaceFileAtomically(tree.u16("missing/a.ini"), "bytes"));
    EXPECT_EQ(platform::GetLastErrorCode(), ENOENT);

    EXPECT_EQ(tree.read("settings/keep.txt"), "inside");
    EXPECT_EQ(platform_test::NamesIn(tree.root()), std::set<std::string>{"settings"});
}

// A file the user could not write is never replaced, also when root runs the program: without
// its owner's write permission it counts as read-only, and the immutable flag stops everyone.
TEST(WholeFileTest, AFileTheUserCouldNotWriteIsNotReplaced) {
    struct Case {
        const char* label;
        mode_t mode;
        bool immutable;
        int code;
    };
    const Case cases[] = {{"read-only for all", 0444, false, EACCES},
                          {"writable for others only", 0466, false, EACCES},
                          {"immutable", 0644, true, EPERM}};
    for (const Case& c : cases) {
        fixtures::TempTree tree;
        tree.addFile("Vellumtide.ini", "old", 0);
        ASSERT_EQ(chmod(tree.path("Vellumtide.ini").c_str(), c.mode), 0);
        std::optional<platform_test::ImmutableFlag> frozen;
        if (c.immutable) {
            frozen.emplace(tree.path("Vellumtide.ini"));
            // Only root may set the flag; there it must work.
            if (!frozen->isSet()) {
                ASSERT_NE(geteuid(), 0u) << "no immutable flag on this file system";
                continue;
            }
        }

        EXPECT_FALSE(platform::ReplaceFileAtomically(tree.u16("Vellumtide.ini"), "new")) << c.label;
        EXPECT_EQ(platform::GetLastErrorCode(), c.code) << c.label;

        frozen.reset();
        EXPECT_EQ(tree.read("Vellumtide.ini"), "old") << c.label;
        EXPECT_EQ(platform_test::PermissionBits(tree.path("Vellumtide.ini")), c.mode) << c.label;
        EXPECT_EQ(platform_test::NamesIn(tree.root()), std::set<std::string>{"Vellumtide.ini"});
    }
}

// Dotfile managers keep the settings file as a link: the save replaces the file at the end of
// the links, with its temporary beside it, and every link stays.
TEST(WholeFileTest, ALinkIsFollowedToTheFileItNames) {
    struct Case {
        const char* label;
        std::vector<std::pair<std::string, std::string>> links; // where, pointing at
        const char* file;                                       // where the content lands
        bool existed;
    };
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
        tree.addFolder("bin");
        tree.addFolder("links");
        tree.addFolder("dotfiles");
        if (c.existed) {
            tree.addFile(c.file, "old", 0);
            ASSERT_EQ(chmod(tree.path(c.file).c_str(), 0640), 0);
        }
        for (const auto& [where, target] : c.links) {
            const std::string resolved =
                target.starts_with('@') ? tree.path(target.substr(2)).string() : target;
            ASSERT_EQ(symlink(resolved.c_str(), tree.path(where).c_str()), 0) << c.label;
        }

        ASSERT_TRUE(platform::ReplaceFileAtomically(tree.u16("bin/Vellumtide.ini"), "new"))
            << c.label;

        EXPECT_EQ(tree.read(c.file), "new") << c.label;
        if (c.existed) {
            EXPECT_EQ(platform_test::PermissionBits(tree.path(c.file)), 0640u) << c.label;
        }
        for (const auto& link : c.links)
            EXPECT_TRUE(std::filesystem::is_symlink(tree.path(link.first))) << c.label;
        EXPECT_EQ(platform_test::NamesIn(tree.path("bin")),
                  std::set<std::string>{"Vellumtide.ini"});
        EXPECT_EQ(platform_test::NamesIn(tree.path("dotfiles")).size(), 1u) << c.label;
    }
}

TEST(WholeFileTest, AReadOnlyFileBehindALinkIsNotReplaced) {
    fixtures::TempTree tree;
    tree.addFile("dotfiles/vellumtide.conf", "old", 0);
    ASSERT_EQ(chmod(tree.path("dotfiles/vellumtide.conf").c_str(), 0444), 0);
    ASSERT_EQ(symlink("dotfiles/vellumtide.conf", tree.path("Vellumtide.ini").c_str()), 0);

    EXPECT_FALSE(platform::ReplaceFileAtomically(tree.u16("Vellumtide.ini"), "new"));

    EXPECT_EQ(tree.read("dotfiles/vellumtide.conf"), "old");
    EXPECT_TRUE(std::filesystem::is_symlink(tree.path("Vellumtide.ini")));
}

TEST(WholeFileTest, ALoopOfLinksIsNotReplaced) {
    fixtures::TempTree tree;
    ASSERT_EQ(symlink("b.ini", tree.path("a.ini").c_str()), 0);
    ASSERT_EQ(symlink("a.ini", tree.path("b.ini").c_str()), 0);

    EXPECT_FALSE(platform::ReplaceFileAtomically(tree.u16("a.ini"), "new"));
    EXPECT_EQ(platform::GetLastErrorCode(), ELOOP);
    EXPECT_TRUE(std::filesystem::is_symlink(tree.path("a.ini")));
    EXPECT_TRUE(std::filesystem::is_symlink(tree.path("b.ini")));
}

// Saves killed half-way leave their temporaries; the next save of the same file removes those
// that nobody holds, and nothing else.
TEST(WholeFileTest, ASaveRemovesTheStaleTemporariesOfItsOwnFileOnly) {
    fixtures::TempTree tree;
    tree.addFile("Vellumtide.ini", "old", 0);
    const std::string stale[] = {".Vellumtide.ini-0123456789abcdef.tmp",
                                 ".Vellumtide.ini-fedcba9876543210.tmp"};
    const std::set<std::string> kept = {
        "Vellumtide.ini",
        ".Vellumtide.ini-00000000000000aa.tmp", // held by a save still running
        ".vellumtide-0123456789abcdef.tmp",     // a copy's
        ".Other.ini-0123456789abcdef.tmp",      // another file's
        ".Vellumtide.ini-notes.tmp",
        "Vellumtide.ini.tmp"};
    for (const std::string& name : stale)
        tree.addFile(name, "partial", 0);
    for (const std::string& name : kept) {
        if (name != "Vellumtide.ini")
            tree.addFile(name, "partial", 0);
    }
    const platform::posix::UniqueFd writer(
        open(tree.path(".Vellumtide.ini-00000000000000aa.tmp").c_str(), O_WRONLY | O_CLOEXEC));
    ASSERT_TRUE(platform::posix::HoldTemporary(writer.Get()));

    ASSERT_TRUE(platform::ReplaceFileAtomically(tree.u16("Vellumtide.ini"), "new"));

    EXPECT_EQ(tree.read("Vellumtide.ini"), "new");
    EXPECT_EQ(platform_test::NamesIn(tree.root()), kept);
}

} // namespace
