// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user_config_folder.h"

#include "platform/path_text.h"
#include "platform/text_convert.h"

#include <cstdlib>

namespace platform {

namespace {

// Finds the settings folder from the environment: an unset variable and an empty one both read as
// empty text, so either makes UserConfigFolder fall through to its next choice.
std::u16string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? FromUtf8(value) : std::u16string();
}

} // namespace

std::u16string UserConfigFolder() {
    std::u16string folder = EnvironmentValue("XDG_CONFIG_HOME");
    if (!folder.empty())
        return folder;
    const std::u16string home = EnvironmentValue("HOME");
    return home.empty() ? std::u16string() : JoinPath(home, u".config");
}

} // namespace platform
