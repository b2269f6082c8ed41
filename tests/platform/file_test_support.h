#pragma once

#include "platform/file_ops.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace platform_test {

// A progress callback that records its calls, can cancel at a chosen call (1 = the first) and
// can run a check on each call.
struct ProgressLog {
    std::vector<std::pair<std::int64_t, std::int64_t>> calls;
    int cancelAtCall = 0;
    std::function<void()> onCall;

    static platform::ProgressAction Callback(std::int64_t total, std::int64_t transferred,
                                             void* context);
};

// A temporary folder on another file system than the temp tree (tmpfs under /dev/shm), removed
// with its content; empty when there is none to be had.
class OtherFileSystemFolder {
public:
    explicit OtherFileSystemFolder(const std::filesystem::path& awayFrom);
    ~OtherFileSystemFolder();
    OtherFileSystemFolder(const OtherFileSystemFolder&) = delete;
    OtherFileSystemFolder& operator=(const OtherFileSystemFolder&) = delete;

    bool available() const { return !m_root.empty(); }
    const std::filesystem::path& root() const { return m_root; }
    std::u16string u16(const std::string& name) const;

private:
    std::filesystem::path m_root;
};

// Sets the immutable flag for the guard's lifetime, which even root cannot write through.
class ImmutableFlag {
public:
    explicit ImmutableFlag(const std::filesystem::path& path);
    ~ImmutableFlag();
    ImmutableFlag(const ImmutableFlag&) = delete;
    ImmutableFlag& operator=(const ImmutableFlag&) = delete;

    bool isSet() const { return m_set; }

private:
    std::filesystem::path m_path;
    bool m_set = false;
};

std::set<std::string> NamesIn(const std::filesystem::path& folder);
mode_t PermissionBits(const std::filesystem::path& path);
std::int64_t ModificationTime(const std::filesystem::path& path);
std::u16string ToU16(const std::filesystem::path& path);
std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& content);

} // namespace platform_test
