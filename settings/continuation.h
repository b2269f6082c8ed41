// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace settings {

// Moves the run on from the previous one: when the stored last file is followed, in the
// case-insensitive order of its folder's files, by another file (of any type), that file
// becomes the first file and the last file is cleared. Otherwise both stay as they are.
// The comparison is with each file's absolute path, the folder in its plain form (no ".",
// "..", or doubled separators), so a last file written any other way never matches.
void ContinueFromLastFile(std::u16string& firstFile, std::u16string& lastFile);

} // namespace settings
