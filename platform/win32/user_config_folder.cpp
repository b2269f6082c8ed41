// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user_config_folder.h"

#include "platform/win32/wide_text.h"

#include <shlobj.h>
#include <windows.h>

namespace platform {

std::u16string UserConfigFolder() {
    wchar_t* path = nullptr;
    std::u16string folder;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &path) == S_OK)
        folder = win32::FromWide(path);
    // The system's buffer is freed whatever the call gave.
    CoTaskMemFree(path);
    return folder;
}

} // namespace platform
