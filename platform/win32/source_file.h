// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/win32/io_helpers.h"
#include "platform/win32/unique_handle.h"

#include <string_view>

namespace platform::win32 {

// Opens a file for reading and reads its information, letting other programs read, write,
// rename and delete it meanwhile as far as the system lets them while it is open. Folders are
// refused as the system refuses them (ERROR_ACCESS_DENIED), devices and pipes with
// ERROR_NOT_SUPPORTED, and a symbolic link or a junction, which is not followed, with
// kErrorNotARegularFile; false with the last error set.
bool OpenSourceFile(std::u16string_view path, UniqueHandle& file, FileInfo& info);

} // namespace platform::win32
