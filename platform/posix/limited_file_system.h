#pragma once

namespace platform::posix {

// A test seam: while on, the copy and move code finds the calls that FAT, exFAT and many FUSE
// and network mounts refuse (unnamed temporary files, renames that refuse or exchange, hard
// links, permission bits) refused as those file systems refuse them, so that its fallbacks run
// on any file system. The program itself never turns it on.
void SimulateLimitedFileSystem(bool on);
bool IsLimitedFileSystemSimulated();

} // namespace platform::posix
