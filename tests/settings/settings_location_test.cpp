// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/executable_path.h"
#include "platform/path_text.h"
#include "settings/settings_location.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/environment_setting.h"
#include "tests/platform/file_test_support.h"

#include <gtest/gtest.h>

namespace {

using settings::LocateSettingsFile;

// Checks where the settings file is placed and which folders are created on the way. The first
// tests hand LocateSettingsFile an executable path and a fallback folder inside a temporary tree,
// so the state of those folders decides the result. The later ones set environment variables or
// use the running program, to check the functions that find these inputs themselves. An empty
// string means that no place was found.
TEST(SettingsLocation, NextToTheExecutableWhenItsFolderIsWritable) {
    fixtures::TempTree tree;
    tree.AddFolder("bin");
    EXPECT_EQ(LocateSettingsFile(tree.U16("bin/vellumtide"), tree.U16("config")),
              tree.U16("bin/Vellumtide.ini"));
    // The program's folder settled the place, so the fallback must not be created as a side
    // effect.
    EXPECT_FALSE(tree.Exists("config"));
}

TEST(SettingsLocation, InTheFallbackFolderWhenTheProgramFolderIsReadOnly) {
    fixtures::TempTree tree;
    tree.AddFolder("bin");
    const platform_test::UnwritableFolder frozen(tree.Path("bin"));
    // If the folder still took writes, the program's own folder would win as in the test above.
    if (!frozen.IsSet())
        GTEST_SKIP() << "no folder here that its own user cannot write";
    EXPECT_EQ(LocateSettingsFile(tree.U16("bin/vellumtide"), tree.U16("config/Vellumtide")),
              tree.U16("config/Vellumtide/Vellumtide.ini"));
    EXPECT_TRUE(tree.Exists("config/Vellumtide"));
}

TEST(SettingsLocation, InTheFallbackFolderWhenTheProgramFolderIsMissing) {
    fixtures::TempTree tree;
    tree.AddFile("config", 0); // a file where the fallback folder would go
    EXPECT_EQ(LocateSettingsFile(tree.U16("gone/vellumtide"), tree.U16("home/.config/Vellumtide")),
              tree.U16("home/.config/Vellumtide/Vellumtide.ini"));
    EXPECT_TRUE(tree.Exists("home/.config/Vellumtide"));
    // config is a file, so config/sub cannot be created, and with the program's folder gone no
    // place is left.
    EXPECT_EQ(LocateSettingsFile(tree.U16("gone/vellumtide"), tree.U16("config/sub")), u"");
    EXPECT_EQ(LocateSettingsFile(tree.U16("gone/vellumtide"), u""), u"");
}

TEST(SettingsLocation, NothingWithoutAnExecutablePath) {
    fixtures::TempTree tree;
    EXPECT_EQ(LocateSettingsFile(u"", tree.U16("config")), u"");
    EXPECT_FALSE(tree.Exists("config"));
}

TEST(SettingsLocation, TheFallbackFolderIsTheProgramsFolderInTheUserConfigFolder) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows names the user's folder itself, whatever the environment says";
#endif
    using platform_test::EnvironmentSetting;
    const EnvironmentSetting home("HOME", "/home/ann");
    {
        const EnvironmentSetting configHome("XDG_CONFIG_HOME", "/data/config");
        EXPECT_EQ(settings::FallbackSettingsFolder(), u"/data/config/Vellumtide");
    }
    const EnvironmentSetting noConfigHome("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(settings::FallbackSettingsFolder(), u"/home/ann/.config/Vellumtide");
    const EnvironmentSetting noHome("HOME", nullptr);
    EXPECT_EQ(settings::FallbackSettingsFolder(), u"");
}

TEST(SettingsLocation, TheRunningProgramAndTheOverride) {
    const std::u16string executable = platform::ExecutablePath();
    ASSERT_FALSE(executable.empty());
    EXPECT_EQ(settings::SettingsFilePath(),
              platform::JoinPath(platform::StripFinalComponent(executable), u"Vellumtide.ini"));
    settings::SetSettingsFileOverride(u"/somewhere/test.ini");
    EXPECT_EQ(settings::SettingsFilePath(), u"/somewhere/test.ini");
    // An empty text removes the override, which would otherwise stay in force for later tests in
    // this process.
    settings::SetSettingsFileOverride(u"");
    EXPECT_NE(settings::SettingsFilePath(), u"/somewhere/test.ini");
}

} // namespace
