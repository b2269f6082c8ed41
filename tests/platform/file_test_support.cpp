#include "tests/platform/file_test_support.h"

#include "platform/text_convert.h"

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <linux/fs.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool ChangeImmutable(const std::filesystem::path& path, bool on) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool changed = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (changed) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        changed = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return changed;
}

} // namespace

ImmutableFlag::ImmutableFlag(const std::filesystem::path& path)
    : m_path(path), m_set(ChangeImmutable(path, true)) {}

ImmutableFlag::~ImmutableFlag() {
    if (m_set)
        ChangeImmutable(m_path, false);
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
