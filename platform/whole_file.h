// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class WholeFileRead {
    Read,
    Missing, // nothing stands at the path, or a link there leads nowhere
    Failed,  // the file is there but could not be read; the last error is set
};

// Reads the whole file as bytes, following links.
WholeFileRead ReadWholeFile(std::u16string_view path, std::string& bytes);

// Replaces the file's content in one step: the bytes go to a temporary file in the file's
// folder, which is flushed and then renamed over it. A link is followed to the file it names
// (which is created when missing), and stays a link. A file the user could not write is never
// replaced: one without its owner's write permission counts as read-only for everyone, root
// included, as a read-only attribute would. Temporaries that killed saves of the same file left
// behind are removed. On failure the old file stays as it was and the last error is set.
bool ReplaceFileAtomically(std::u16string_view path, std::string_view bytes);

} // namespace platform
