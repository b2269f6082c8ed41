// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/file_identity.h"

#include <cstdint>
#include <string_view>

namespace platform {

// A moment as the file system stamps folders with it: nanoseconds since 1970 UTC here, 100
// nanosecond intervals since 1601 on Windows.
using FolderTime = std::int64_t;

// What a folder's list of entries looks like from outside: the folder's identity and its
// modification and change times, which move whenever an entry is added to it, removed from it
// or renamed in it, and which nobody can set back together.
struct FolderStamp {
    FileIdentity identity;
    FolderTime modified = 0;
    FolderTime changed = 0;

    friend bool operator==(const FolderStamp&, const FolderStamp&) = default;
};

// The current moment on the clock the file system stamps folders by.
FolderTime FolderClockNow();

// The stamp of the folder the path names, a link followed. False when there is no folder
// there, and also when its file system is not one known to move a folder's times with every
// change of its entries (a network or a user-space file system, FAT): such a folder's stamp
// tells nothing.
bool ReadFolderStamp(std::u16string_view folder, FolderStamp& stamp);

// True when both of the stamp's times lie so far before the moment that any change of the
// folder from that moment on gives it other times, however coarse the file system's clock.
bool StampPrecedes(const FolderStamp& stamp, FolderTime moment);

} // namespace platform
