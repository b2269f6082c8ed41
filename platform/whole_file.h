#pragma once

#include <string>
#include <string_view>

namespace platform {

// Reads the whole file as bytes; false when it cannot be read.
bool ReadWholeFile(std::u16string_view path, std::string& bytes);

// Replaces the file's content in one step: the bytes go to a temporary file in the same
// folder, which is flushed and then renamed over the target. On failure the old file stays
// as it was and the last error is set.
bool ReplaceFileAtomically(std::u16string_view path, std::string_view bytes);

} // namespace platform
