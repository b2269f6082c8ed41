// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/path_text.h"
#include "platform/text_convert.h"
#include "platform/user_config_folder.h"
#include "tests/platform/environment_setting.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

// Checks which folder UserConfigFolder names for the user's settings. Outside Windows, the cases
// set or clear XDG_CONFIG_HOME and HOME and expect the first as it stands, otherwise .config below
// the second, otherwise an empty text. On Windows the table is skipped and the result is compared
// with APPDATA.
struct FolderCase {
    const char* configHome; // nullptr: not set
    const char* home;
    std::u16string_view folder;
};

const FolderCase kFolderCases[] = {
    {"/data/config", "/home/ann", u"/data/config"},
    {nullptr, "/home/ann", u"/home/ann/.config"},
    {"", "/home/ann", u"/home/ann/.config"}, // set but empty counts as not set
    {nullptr, "/home/ann/", u"/home/ann/.config"},
    {nullptr, "/home/\xE9t\xE9", u"/home/\xDCE9t\xDCE9/.config"}, // bytes that are no UTF-8
    {nullptr, nullptr, u""},
    {nullptr, "", u""},
};

TEST(UserConfigFolder, FollowsTheUserEnvironment) {
#ifdef _WIN32
    // Returns from the test, so the loop below is compiled on Windows but not run.
    GTEST_SKIP() << "Windows names the folder itself, whatever the environment says";
#endif
    for (const FolderCase& folder : kFolderCases) {
        SCOPED_TRACE(std::string(folder.configHome ? folder.configHome : "(unset)") + ", " +
                     (folder.home ? folder.home : "(unset)"));
        // Named objects last until the end of the round; an unnamed one would be gone before
        // UserConfigFolder is called.
        const platform_test::EnvironmentSetting configHome("XDG_CONFIG_HOME", folder.configHome);
        const platform_test::EnvironmentSetting home("HOME", folder.home);
        EXPECT_EQ(platform::UserConfigFolder(), folder.folder);
    }
}

#ifdef _WIN32
// The user's roaming application data, which the system also gives its programs as %APPDATA%.
TEST(UserConfigFolder, IsTheRoamingApplicationData) {
    const char* appData = std::getenv("APPDATA");
    // getenv gives null for an unset variable, and the comparison below needs a real string, so
    // the test must stop here.
    ASSERT_NE(appData, nullptr);
    const std::u16string folder = platform::UserConfigFolder();
    EXPECT_TRUE(platform::IsFullyQualified(folder));
    EXPECT_EQ(platform::ToUtf8(folder), appData);
}
#endif

} // namespace
