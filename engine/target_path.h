// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The subfolder text with the rule's backslashes turned into the native separator.
std::u16string SubfolderTextToNative(std::u16string_view subfolderText);

// The subfolder text of the source file, in native form, from its date taken when that is
// asked for and the file has one, else from its modification time; bFileTime tells which.
std::u16string SubfolderTextOf(std::u16string_view source, std::int64_t modifiedAt,
                               std::u16string_view datePattern, bool bDateTaken, bool& bFileTime);

// What a done row reads: "-> " and the subfolder text, and " (file time)" after it for a file
// that a job by dates taken filed by its file time.
std::u16string DoneRowText(std::u16string_view subfolder, bool bByFileTime);

// What the row of a file whose bytes stood at the target already reads: "-> ", the subfolder
// text and " (already there)".
std::u16string AlreadyThereRowText(std::u16string_view subfolder);

// What the row of a file kept beside another of its name reads: "-> ", the subfolder text,
// " as " and the name it was given.
std::u16string KeptAsRowText(std::u16string_view subfolder, std::u16string_view name);
