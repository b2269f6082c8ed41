#include "tests/platform/file_test_support.h"

#include "platform/posix/limited_file_system.h"
#include "platform/temp_name.h"
#include "platform/text_convert.h"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <linux/fs.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform_test {

platform::ProgressAction ProgressLog::Callback(std::int64_t total, std::int64_t transferred,
                                               void* context) {
    auto* log = static_cast<ProgressLog*>(context);
    log->calls.emplace_back(total, transferred);
    if (log->onCall)
        log->onCall();
    return static_cast<int>(log->calls.size()) == log->cancelAtCall
               ? platform::ProgressAction::Cancel
               : platform::ProgressAction::Continue;
}

OtherFileSystemFolder::OtherFileSystemFolder(const std::filesystem::path& awayFrom) {
    std::string pattern = "/dev/shm/vellumtide-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        return;
    struct stat here;
    struct stat there;
    if (stat(awayFrom.c_str(), &here) == 0 && stat(pattern.c_str(), &there) == 0 &&
        here.st_dev != there.st_dev) {
        m_root = pattern;
        return;
    }
    rmdir(pattern.c_str());
}

OtherFileSystemFolder::~OtherFileSystemFolder() {
    std::error_code ignored;
    if (!m_root.empty())
        std::filesystem::remove_all(m_root, ignored);
}

std::u16string OtherFileSystemFolder::u16(const std::string& name) const {
    return ToU16(m_root / name);
}

namespace {

int FlagBit(InodeFlagKind kind) {
    return kind == InodeFlagKind::Immutable ? FS_IMMUTABLE_FL : FS_APPEND_FL;
}

bool ChangeFlag(const std::filesystem::path& path, int flag, bool on) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool changed = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (changed) {
        flags = on ? (flags | flag) : (flags & ~flag);
        changed = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return changed;
}

// Returns once a change made now gets a later change time than the file has, so that a change
// that keeps size and modification time still shows, however coarse the file system's clock.
void WaitUntilChangeTimeCanMove(const std::filesystem::path& path) {
    struct stat file {};
    stat(path.c_str(), &file);
    const std::filesystem::path probePath = path.string() + ".probe";
    const int probe = open(probePath.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    for (int attempt = 0; probe >= 0 && attempt < 10'000'000; ++attempt) {
        struct stat probed {};
        if (futimens(probe, nullptr) != 0 || fstat(probe, &probed) != 0)
            break;
        if (probed.st_ctim.tv_sec > file.st_ctim.tv_sec ||
            (probed.st_ctim.tv_sec == file.st_ctim.tv_sec &&
             probed.st_ctim.tv_nsec > file.st_ctim.tv_nsec))
            break;
    }
    if (probe >= 0)
        close(probe);
    unlink(probePath.c_str());
}

void OverwriteStart(const std::filesystem::path& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    const std::string other(4096, 'X');
    if (fd >= 0 && pwrite(fd, other.data(), other.size(), 0) < 0)
        ADD_FAILURE() << "cannot rewrite " << path;
    if (fd >= 0)
        close(fd);
}

} // namespace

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

void ForEachFileSystemForm(const std::function<void()>& check) {
    using namespace platform::posix;
    const std::pair<const char*, unsigned> forms[] = {
        {"a file system that refuses nothing", 0},
        {"one without exchanging or no-replace renames", kRefuseRenameFlags},
        {"one like exFAT through FUSE", kRefuseAllLimitedCalls},
    };
    for (const auto& [name, refused] : forms) {
        SCOPED_TRACE(name);
        const SimulatedFileSystem form(refused);
        check();
    }
}

bool PermissionBitsAreKept() {
    return (platform::posix::SimulatedRefusedCalls() & platform::posix::kRefusePermissionBits) == 0;
}

SimulatedCloseError::SimulatedCloseError(int code) {
    platform::posix::SimulateCloseError(code);
}

SimulatedCloseError::~SimulatedCloseError() {
    platform::posix::SimulateCloseError(0);
}

const std::vector<SourceChange>& ChangesThatSpoilACopy() {
    static const std::vector<SourceChange> changes = {
        {"appended to",
         [](const std::filesystem::path& path) {
             std::ofstream(path, std::ios::binary | std::ios::app) << "more";
         }},
        {"cut short",
         [](const std::filesystem::path& path) {
             std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
         }},
        {"rewritten in place",
         [](const std::filesystem::path& path) {
             WaitUntilChangeTimeCanMove(path);
             OverwriteStart(path);
         }},
        {"rewritten in place with its modification time put back",
         [](const std::filesystem::path& path) {
             struct stat before {};
             stat(path.c_str(), &before);
             WaitUntilChangeTimeCanMove(path);
             OverwriteStart(path);
             const timespec times[2] = {before.st_atim, before.st_mtim};
             utimensat(AT_FDCWD, path.c_str(), times, 0);
         }},
    };
    return changes;
}

void ReplaceByRename(const std::filesystem::path& path, const std::string& content) {
    const std::filesystem::path fresh = path.string() + ".new";
    WriteFile(fresh, content);
    std::filesystem::rename(fresh, path);
}

std::set<std::string> TemporariesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const std::string& name : NamesIn(folder)) {
        if (platform::IsTemporaryName(name))
            names.insert(name);
    }
    return names;
}

std::set<std::string> NamesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

mode_t PermissionBits(const std::filesystem::path& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

std::int64_t ModificationTime(const std::filesystem::path& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mtim.tv_sec;
}

std::u16string ToU16(const std::filesystem::path& path) {
    return platform::FromUtf8(path.string());
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

} // namespace platform_test
