// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_location.h"

#include "platform/create_folder.h"
#include "platform/executable_path.h"
#include "platform/file_ops.h"
#include "platform/path_text.h"
#include "platform/user_config_folder.h"
#include "settings/settings_keys.h"

namespace settings {

namespace {

std::u16string& SettingsFileOverride() {
    static std::u16string path;
    return path;
}

// The settings file in the folder, which is created when missing; empty when there is none.
std::u16string SettingsFileIn(std::u16string_view folder) {
    if (folder.empty())
        return {};
    if (!platform::PathExists(folder) && platform::CreateFolderTree(folder) != 0)
        return {};
    return platform::JoinPath(folder, SETTINGS_FILE_NAME);
}

} // namespace

std::u16string LocateSettingsFile(std::u16string_view executablePath,
                                  std::u16string_view fallbackFolder) {
    if (executablePath.empty())
        return {};
    const std::u16string programFolder = platform::StripFinalComponent(executablePath);
    if (!programFolder.empty() && platform::IsFolderWritable(programFolder))
        return platform::JoinPath(programFolder, SETTINGS_FILE_NAME);
    return SettingsFileIn(fallbackFolder);
}

std::u16string FallbackSettingsFolder() {
    const std::u16string configFolder = platform::UserConfigFolder();
    if (configFolder.empty())
        return {};
    return platform::JoinPath(configFolder, SETTINGS_FOLDER_NAME);
}

std::u16string SettingsFilePath() {
    if (!SettingsFileOverride().empty())
        return SettingsFileOverride();
    // A packaged program lives in a folder the package manager owns, which root could write:
    // a file left there would outlive the package.
    if constexpr (VELLUMTIDE_SETTINGS_IN_CONFIG_HOME != 0)
        return SettingsFileIn(FallbackSettingsFolder());
    return LocateSettingsFile(platform::ExecutablePath(), FallbackSettingsFolder());
}

void SetSettingsFileOverride(std::u16string path) {
    SettingsFileOverride() = std::move(path);
}

} // namespace settings
