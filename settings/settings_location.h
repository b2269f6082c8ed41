// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace settings {

// The settings file for a program at executablePath: next to the executable when that folder
// is writable, otherwise in fallbackFolder, which is created when missing. Empty when the
// executable path is empty or neither folder can be used.
std::u16string LocateSettingsFile(std::u16string_view executablePath,
                                  std::u16string_view fallbackFolder);

// Where the settings file goes when the program's own folder cannot be written: the program's
// folder in the user's configuration folder; empty when the system names no such folder.
std::u16string FallbackSettingsFolder();

// The running program's settings file, located as above, unless an override is set; in a
// build for a package (VELLUMTIDE_SETTINGS_IN_CONFIG_HOME), always in the fallback folder.
std::u16string SettingsFilePath();

// Points SettingsFilePath at another file, for tests; an empty path removes the override.
void SetSettingsFileOverride(std::u16string path);

} // namespace settings
