// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/win32/unique_handle.h"

#include <string>
#include <string_view>

namespace platform::win32 {

// Creates a new, empty temporary of the stem's name form in the folder, open for writing (and
// for its own deletion or rename) and held as long as that handle is open: the handle lets no
// one else write, so no other job takes it for stale. Sets its path; false with the last error
// set when none can be made.
bool CreateHeldTemporary(std::u16string_view folder, std::string_view stem, UniqueHandle& file,
                         std::u16string& path);

// Removes the temporaries of the stem's name form in the folder that nobody holds.
void RemoveStaleTemporariesIn(std::u16string_view folder, std::string_view stem);

} // namespace platform::win32
