// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

namespace platform::posix {

// A test seam: while on, the copy and move code finds the calls that FAT, exFAT and many FUSE
// and network mounts refuse (unnamed temporary files, renames that refuse or exchange, hard
// links, permission bits) refused as those file systems refuse them, so that its fallbacks run
// on any file system. The program itself never turns it on.
void SimulateLimitedFileSystem(bool on);
bool IsLimitedFileSystemSimulated();

// The calls a simulated file system refuses, for tests that need one limit without the others
// (network mounts take hard links but neither flag of renameat2, for instance).
enum RefusedCall : unsigned {
    kRefuseUnnamedFiles = 1u << 0,   // O_TMPFILE: EOPNOTSUPP
    kRefuseRenameFlags = 1u << 1,    // renameat2 with any flag: EINVAL
    kRefuseHardLinks = 1u << 2,      // linkat: EPERM
    kRefusePermissionBits = 1u << 3, // fchmod: EPERM
    kRefuseAllLimitedCalls = (1u << 4) - 1,
};
void SimulateRefusedCalls(unsigned refused);
unsigned SimulatedRefusedCalls();

// A test seam for file systems that report a failed write only when the file is closed
// (network mounts): while not 0, CloseWrittenFile closes the file and then fails with the code.
void SimulateCloseError(int code);

// The calls above as the copy and move code makes them: the system's own, unless refused by
// the simulation. Results and errno as the system's calls give them.
int OpenUnnamedFile(int folderFd, int flags, mode_t mode);
int RenameWithFlags(int fromFolderFd, const char* from, int toFolderFd, const char* to,
                    unsigned flags);
int LinkFile(int fromFolderFd, const char* from, int toFolderFd, const char* to, int flags);
int ChangeMode(int fd, mode_t mode);
int CloseWrittenFile(int fd);

} // namespace platform::posix
