// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/file_ops.h"

#include <string_view>

namespace platform::win32 {

// Renames within one volume in one step: Fail never replaces what stands under the new name
// (ERROR_ALREADY_EXISTS, refused atomically by the system), Replace replaces a file there.
// Between volumes it fails with ERROR_NOT_SAME_DEVICE. False with the last error set; nothing
// has changed then.
bool RenameFile(std::u16string_view from, std::u16string_view to, ExistingTarget existing);

} // namespace platform::win32
