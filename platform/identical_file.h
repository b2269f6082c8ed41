// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace platform {

// What stands under a target's name, set against the file that was to go there.
enum class TargetMatch {
    Different, // other bytes, or nothing that could be read through to the end unchanged
    Identical, // another file holding the same bytes
    SameFile,  // the source itself, under another name or the very same one
};

// What becomes of a source whose bytes stand at the target already: a copy keeps it, a move
// deletes it.
enum class IdenticalSource { Keep, Delete };

// Sets the source against the regular file standing at the target (not followed through a link):
// equal sizes, then their bytes a block at a time, ending at the first block that differs; a file
// that changed while it was read is Different. With Delete, an Identical source goes as a
// finished move's does: only while its name still stands for the file compared and the target's
// for the one it was compared with; the SameFile is never deleted, as it is the only copy. False
// with the last error set when the source cannot be opened, or with Delete cannot be deleted (the
// source then stays where it is).
bool MatchExistingTarget(std::u16string_view source, std::u16string_view target,
                         IdenticalSource after, TargetMatch& match);

} // namespace platform
