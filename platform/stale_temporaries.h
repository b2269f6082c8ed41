// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace platform {

// Removes what copies killed half-way left in the folder: only files of this program's own
// temporary name form that no running copy holds, nothing else.
void RemoveStaleTemporaries(std::u16string_view folder);

} // namespace platform
