// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/rename_no_replace.h"

#include "platform/win32/system_failure.h"
#include "platform/win32/wide_text.h"

#include <windows.h>

namespace platform::win32 {

bool RenameFile(std::u16string_view from, std::u16string_view to, ExistingTarget existing) {
    // No MOVEFILE_COPY_ALLOWED: a copy between volumes is the caller's, with its progress and
    // its checks. Write-through makes the system finish the rename on disk before it returns.
    const DWORD replace = existing == ExistingTarget::Replace ? MOVEFILE_REPLACE_EXISTING : 0;
    return MoveFileExW(ToWide(from).c_str(), ToWide(to).c_str(),
                       replace | MOVEFILE_WRITE_THROUGH) ||
           FailWithSystemError();
}

} // namespace platform::win32
