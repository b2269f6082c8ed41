#include "platform/user_config_folder.h"
#include "tests/platform/environment_setting.h"

#include <gtest/gtest.h>
#include <string>

namespace {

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
    for (const FolderCase& folder : kFolderCases) {
        SCOPED_TRACE(std::string(folder.configHome ? folder.configHome : "(unset)") + ", " +
                     (folder.home ? folder.home : "(unset)"));
        const platform_test::EnvironmentSetting configHome("XDG_CONFIG_HOME", folder.configHome);
        const platform_test::EnvironmentSetting home("HOME", folder.home);
        EXPECT_EQ(platform::UserConfigFolder(), folder.folder);
    }
}

} // namespace
