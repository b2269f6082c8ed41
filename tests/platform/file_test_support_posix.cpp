// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/limited_file_system.h"
#include "platform/posix/stale_temporaries.h"
#include "platform/text_convert.h"
#include "tests/platform/file_test_support.h"

#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace platform_test {

// Guards here change one piece of system or process state in the constructor and put it back in
// the destructor; the free functions wrap single POSIX calls. Inode flags go through ioctl, while
// refused calls and close errors are settings inside platform::posix that the copy code shares
// with these guards. Nested guards must therefore end in reverse order, as scopes do. Where a
// guard has IsSet or Valid, its constructor reports failure only there, so a test has to ask
// before it relies on the effect.
OtherFileSystemFolder::OtherFileSystemFolder(const std::filesystem::path& awayFrom) {
    std::string pattern = "/dev/shm/vellumtide-test-XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, so from here on the string is the path
    // of the new folder.
    if (mkdtemp(pattern.data()) == nullptr)
        return;
    struct stat here;
    struct stat there;
    // Different device numbers prove two file systems. If the temp tree is itself on /dev/shm they
    // are equal, and the still empty folder is removed again.
    if (stat(awayFrom.c_str(), &here) == 0 && stat(pattern.c_str(), &there) == 0 &&
        here.st_dev != there.st_dev) {
        m_root = pattern;
        return;
    }
    rmdir(pattern.c_str());
}

namespace {

int FlagBit(InodeFlagKind kind) {
    return kind == InodeFlagKind::Immutable ? FS_IMMUTABLE_FL : FS_APPEND_FL;
}

bool ChangeFlag(const std::filesystem::path& path, int flag, bool on) {
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a named pipe.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    // The old flags are read first so that the others survive the change: 0x80000 with 0x10
    // switched on becomes 0x80010, and switching it off gives 0x80000 again.
    bool changed = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (changed) {
        flags = on ? (flags | flag) : (flags & ~flag);
        changed = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return changed;
}

} // namespace

// m_set is computed from m_flag, which works because the class declares m_flag before m_set.
InodeFlag::InodeFlag(const std::filesystem::path& path, InodeFlagKind kind)
    : m_path(path), m_flag(FlagBit(kind)), m_set(ChangeFlag(path, m_flag, true)) {}

InodeFlag::~InodeFlag() {
    if (m_set)
        ChangeFlag(m_path, m_flag, false);
}

SimulatedFileSystem::SimulatedFileSystem(unsigned refusedCalls)
    : m_before(platform::posix::SimulatedRefusedCalls()) {
    platform::posix::SimulateRefusedCalls(refusedCalls);
}

SimulatedFileSystem::~SimulatedFileSystem() {
    platform::posix::SimulateRefusedCalls(m_before);
}

const unsigned kAllLimitedCalls = platform::posix::kRefuseAllLimitedCalls;

void ForEachFileSystemForm(const std::function<void()>& check) {
    using namespace platform::posix;
    const std::pair<const char*, unsigned> forms[] = {
        {"a file system that refuses nothing", 0},
        {"one without exchanging or no-replace renames", kRefuseRenameFlags},
        {"one like exFAT through FUSE", kRefuseAllLimitedCalls},
    };
    // The guard ends with each round, so the next form starts from the caller's setting. A fatal
    // assertion in the check leaves only the check, and the remaining forms still run.
    for (const auto& [name, refused] : forms) {
        SCOPED_TRACE(name);
        const SimulatedFileSystem form(refused);
        check();
    }
}

bool PermissionBitsAreKept() {
    return (platform::posix::SimulatedRefusedCalls() & platform::posix::kRefusePermissionBits) == 0;
}

UnwritableFolder::UnwritableFolder(const std::filesystem::path& path) : m_path(path) {
    // The bits must change before the flag is set, because an immutable folder refuses chmod.
    SetPermissionBits(path, 0500);
    m_frozen.emplace(path, InodeFlagKind::Immutable);
    // A user who may not set the flag is still stopped by the bits (false || true); root without
    // the flag is stopped by nothing (false || false), so the guard reports unset.
    m_set = m_frozen->IsSet() || !IsSuperUser();
}

UnwritableFolder::~UnwritableFolder() {
    m_frozen.reset(); // an immutable folder takes no new permission bits either
    SetPermissionBits(m_path, 0700);
}

NoFreeFileDescriptor::NoFreeFileDescriptor() {
    rlimit saved{};
    getrlimit(RLIMIT_NOFILE, &saved);
    m_savedLimit = saved.rlim_cur;
    // Open gives the lowest free number, and none at or above the limit.
    const int lowestFree = open("/dev/null", O_RDONLY | O_CLOEXEC);
    close(lowestFree);
    // With descriptors 0 to 6 taken, the open gives 7, and a limit of 7 leaves no number free.
    // Only the soft limit drops: a lowered hard limit could not be raised again without privilege.
    rlimit none = saved;
    none.rlim_cur = static_cast<rlim_t>(lowestFree);
    m_set = lowestFree >= 0 && setrlimit(RLIMIT_NOFILE, &none) == 0;
}

NoFreeFileDescriptor::~NoFreeFileDescriptor() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(m_savedLimit);
    setrlimit(RLIMIT_NOFILE, &limit);
}

CreationMask::CreationMask(unsigned mask) : m_saved(umask(static_cast<mode_t>(mask))) {}

CreationMask::~CreationMask() {
    umask(static_cast<mode_t>(m_saved));
}

bool CloseErrorsCanBeSimulated() {
    return true;
}

SimulatedCloseError::SimulatedCloseError(int code) {
    platform::posix::SimulateCloseError(code);
}

SimulatedCloseError::~SimulatedCloseError() {
    // Code 0 goes in whatever stood before, so these guards do not nest as SimulatedFileSystem
    // does.
    platform::posix::SimulateCloseError(0);
}

bool NamesAreBytes() {
    return true;
}

bool MakePipe(const std::filesystem::path& path) {
    return mkfifo(path.c_str(), 0600) == 0;
}

bool MakeSymbolicLink(const std::filesystem::path& target, const std::filesystem::path& path) {
    return symlink(target.c_str(), path.c_str()) == 0;
}

bool IsSuperUser() {
    return geteuid() == 0;
}

void SetOwner(const std::filesystem::path& path, unsigned user) {
    // The user's number serves as the group too, matching the group that ExitStatusAsUser takes.
    if (chown(path.c_str(), user, user) != 0)
        ADD_FAILURE() << "cannot give " << path << " to user " << user;
}

int ExitStatusAsUser(unsigned user, const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        // The group changes first: once setuid has given up root, setgid would be refused. A body
        // should not return 255 itself, or the two cases look alike.
        if (setgid(user) != 0 || setuid(user) != 0)
            _exit(255);
        // _exit runs no exit handlers or destructors, which would clean up what the parent still
        // uses. Test failures recorded in the child are lost with it; only the low eight bits of
        // the result come back.
        _exit(body());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

void SetPermissionBits(const std::filesystem::path& path, unsigned bits) {
    if (chmod(path.c_str(), bits) != 0)
        ADD_FAILURE() << "cannot change the permission bits of " << path;
}

std::u16string SystemTextOf(int code) {
    return platform::FromUtf8(std::strerror(code));
}

std::int64_t ChangeTime(const std::filesystem::path& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005. A failed stat
    // leaves the zeroed structure, hence 0.
    return static_cast<std::int64_t>(status.st_ctim.tv_sec) * 1'000'000'000 +
           status.st_ctim.tv_nsec;
}

unsigned PermissionBits(const std::filesystem::path& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    // The mask drops the file type: 0100644 becomes 0644.
    return status.st_mode & 07777;
}

} // namespace platform_test

namespace platform_test {

CreatedTemporary::CreatedTemporary(const std::filesystem::path& folder) {
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    m_first = platform::posix::CreateHeldTemporary(folderFd, "vellumtide", 0600, m_name);
    if (folderFd >= 0)
        close(folderFd);
    // The duplicate keeps the file open after CloseFirst, and the other way round.
    if (m_first >= 0)
        m_second = dup(static_cast<int>(m_first));
    m_valid = m_first >= 0 && m_second >= 0;
}

CreatedTemporary::~CreatedTemporary() {
    CloseFirst();
    CloseSecond();
}

void CreatedTemporary::CloseFirst() {
    if (m_first >= 0)
        close(static_cast<int>(m_first));
    // The mark keeps the destructor from closing the number again, which may by then belong to
    // another file.
    m_first = -1;
}

void CreatedTemporary::CloseSecond() {
    if (m_second >= 0)
        close(static_cast<int>(m_second));
    m_second = -1;
}

} // namespace platform_test
