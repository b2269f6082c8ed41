// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/limited_file_system.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::posix {

namespace {

// Wraps system calls so that a test can make them fail as limited file systems do. The Simulate
// functions store a bit mask and a close error in two process-wide atomics, and each wrapper
// consults one of them. With both at zero the system's own results pass through. The accesses are
// relaxed, so they order no other memory between threads.
std::atomic<unsigned> g_refused{0};
std::atomic<int> g_closeError{0};

bool IsRefused(RefusedCall call) {
    return (g_refused.load(std::memory_order_relaxed) & call) != 0;
}

int Refuse(int code) {
    errno = code;
    return -1;
}

} // namespace

void SimulateLimitedFileSystem(bool on) {
    SimulateRefusedCalls(on ? unsigned{kRefuseAllLimitedCalls} : 0u);
}

bool IsLimitedFileSystemSimulated() {
    return SimulatedRefusedCalls() != 0;
}

void SimulateRefusedCalls(unsigned refused) {
    // Bits outside the four known ones are dropped: 18 is stored as 2, which refuses rename flags
    // only.
    g_refused.store(refused & kRefuseAllLimitedCalls, std::memory_order_relaxed);
}

unsigned SimulatedRefusedCalls() {
    return g_refused.load(std::memory_order_relaxed);
}

void SimulateCloseError(int code) {
    g_closeError.store(code, std::memory_order_relaxed);
}

int OpenUnnamedFile(int folderFd, int flags, mode_t mode) {
    if (IsRefused(kRefuseUnnamedFiles))
        return Refuse(EOPNOTSUPP);
    return openat(folderFd, ".", O_TMPFILE | flags, mode);
}

int RenameWithFlags(int fromFolderFd, const char* from, int toFolderFd, const char* to,
                    unsigned flags) {
    // A plain rename, with no flags, goes through even while this bit is set.
    if (flags != 0 && IsRefused(kRefuseRenameFlags))
        return Refuse(EINVAL);
    return renameat2(fromFolderFd, from, toFolderFd, to, flags);
}

int LinkFile(int fromFolderFd, const char* from, int toFolderFd, const char* to, int flags) {
    if (IsRefused(kRefuseHardLinks))
        return Refuse(EPERM);
    return linkat(fromFolderFd, from, toFolderFd, to, flags);
}

int ChangeMode(int fd, mode_t mode) {
    if (IsRefused(kRefusePermissionBits))
        return Refuse(EPERM);
    return fchmod(fd, mode);
}

int CloseWrittenFile(int fd) {
    // Closed for real first, so that a simulated error does not leak the descriptor.
    const int result = close(fd);
    const int simulated = g_closeError.load(std::memory_order_relaxed);
    return simulated != 0 ? Refuse(simulated) : result;
}

} // namespace platform::posix
