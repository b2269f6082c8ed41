// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/file_ops.h"
#include "platform/win32/io_helpers.h"

#include <cstdint>
#include <windows.h>

namespace platform::win32 {

// Copies the source's size in bytes from the start, calling the progress callback after each
// block (once with 0 of 0 for an empty file). Fails with kErrorSourceChanged when the data ends
// before that size, with kErrorCancelled when the callback cancels, and with the system's code
// otherwise.
bool CopyData(HANDLE from, HANDLE to, std::int64_t size, ProgressCallback progress, void* context);

// Whether the open source is still the version whose information was read before copying it:
// the same size, modification time and change time. A changed link count alone (the file
// deleted, renamed over or linked elsewhere meanwhile) leaves the data read intact, so only
// then the change time may differ. False with kErrorSourceChanged otherwise.
bool IsSourceUnchanged(HANDLE file, const FileInfo& beforeCopying);

} // namespace platform::win32
