// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/win32/io_helpers.h"

#include <string_view>

namespace platform::win32 {

// Finds, before anything is copied, a move's source that will not let itself be deleted: one
// with the read-only attribute (ERROR_ACCESS_DENIED), one this user may not delete, or one that
// another program holds open without letting it be deleted. False with the last error set.
bool CheckSourceCanBeDeleted(std::u16string_view path, const FileInfo& source);

enum class SourceDeletion { Deleted, Replaced, Refused };

// Deletes the source of a move whose copy is complete under the target's name, but only while
// its path still stands for the file copied: the same volume serial number, file index, size
// and modification time. The file is deleted through the handle whose identity was checked, so
// never another one that took its name meanwhile. Deleted also when the name was gone already;
// Replaced when another file stands under it; Refused with the last error set when the file
// copied stays there.
SourceDeletion DeleteCopiedSource(std::u16string_view path, const FileInfo& copied);

// DeleteCopiedSource for a caller that only needs to know whether the source went: false with
// the last error set, kErrorSourceReplaced when another file stands under its name.
bool DeleteRedundantSource(std::u16string_view path, const FileInfo& copied);

} // namespace platform::win32
