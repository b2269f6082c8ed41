// SPDX-License-Identifier: GPL-3.0-or-later
// Where the running program keeps its settings, built as a package builds it
// (VELLUMTIDE_SETTINGS_IN_CONFIG_HOME=1) and as a build from source does (0). The test program's
// own folder, the build folder, is writable either way.

#include "platform/executable_path.h"
#include "platform/file_ops.h"
#include "platform/path_text.h"
#include "settings/settings_location.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/environment_setting.h"

#include <gtest/gtest.h>

namespace {

void ExpectSettingsWhereTheBuildPutsThem(bool bInConfigHome) {
    const std::u16string programFolder = platform::StripFinalComponent(platform::ExecutablePath());
    ASSERT_TRUE(platform::IsFolderWritable(programFolder));
    fixtures::TempTree tree;
    const platform_test::EnvironmentSetting configHome("XDG_CONFIG_HOME",
                                                       tree.Path("config").c_str());

    const std::u16string path = settings::SettingsFilePath();

    if (bInConfigHome) {
        EXPECT_EQ(path, tree.U16("config/Vellumtide/Vellumtide.ini"));
        // The folder is made for the file, the config folder above it too.
        EXPECT_TRUE(tree.Exists("config/Vellumtide"));
    } else {
        EXPECT_EQ(path, platform::JoinPath(programFolder, u"Vellumtide.ini"));
        EXPECT_FALSE(tree.Exists("config"));
    }
}

#if VELLUMTIDE_SETTINGS_IN_CONFIG_HOME
TEST(PackagedSettingsPlace, InTheUserConfigFolderThoughTheProgramsFolderIsWritable) {
    ExpectSettingsWhereTheBuildPutsThem(true);
}
#else
TEST(SourceBuildSettingsPlace, BesideTheProgramWhenItsFolderIsWritable) {
    ExpectSettingsWhereTheBuildPutsThem(false);
}
#endif

} // namespace
