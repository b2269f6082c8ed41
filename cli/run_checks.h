// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Whether the first and last file name a run of files: nothing when they do, else what to fix.
// The window shows an empty list for a run that cannot be taken; a script would read it as a
// job done, so the command refuses it before anything is touched. Reads what stands at the
// paths and changes nothing.
std::optional<std::u16string> CheckRunFiles(std::u16string_view firstFile,
                                            std::u16string_view lastFile);
