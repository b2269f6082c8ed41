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

// Sets an inode flag for the guard's lifetime: immutable (no change, no deletion, no rename)
// or append-only (no deletion, no rename). Both stop even root.
enum class InodeFlagKind { Immutable, AppendOnly };
class InodeFlag {
public:
    InodeFlag(const std::filesystem::path& path, InodeFlagKind kind);
    ~InodeFlag();
    InodeFlag(const InodeFlag&) = delete;
    InodeFlag& operator=(const InodeFlag&) = delete;

    bool isSet() const { return m_set; }

private:
    std::filesystem::path m_path;
    int m_flag = 0;
    bool m_set = false;
};

class ImmutableFlag : public InodeFlag {
public:
    explicit ImmutableFlag(const std::filesystem::path& path)
        : InodeFlag(path, InodeFlagKind::Immutable) {}
};

// While it lives, the simulated file system refuses the calls given (RefusedCall bits of
// platform/posix/limited_file_system.h); the setting before comes back after.
class SimulatedFileSystem {
public:
    explicit SimulatedFileSystem(unsigned refusedCalls);
    ~SimulatedFileSystem();
    SimulatedFileSystem(const SimulatedFileSystem&) = delete;
    SimulatedFileSystem& operator=(const SimulatedFileSystem&) = delete;

private:
    unsigned m_before;
};

// The file systems the copy code meets, by what they refuse: none (ext4, tmpfs and the like),
// exchanging and no-replace renames (network mounts), and also unnamed files, hard links and
// permission bits (FAT and exFAT through FUSE). Runs the check once on each, traced by its name.
void ForEachFileSystemForm(const std::function<void()>& check);

// Whether copies keep permission bits in this run (the simulated limited file system refuses
// them, as FAT does).
bool PermissionBitsAreKept();

// While it lives, every close of a file the copy code wrote reports the error code.
class SimulatedCloseError {
public:
    explicit SimulatedCloseError(int code);
    ~SimulatedCloseError();
    SimulatedCloseError(const SimulatedCloseError&) = delete;
    SimulatedCloseError& operator=(const SimulatedCloseError&) = delete;
};

// A change another program makes to a source file while it is copied, with its name.
struct SourceChange {
    const char* what;
    std::function<void(const std::filesystem::path&)> apply;
};

// The changes in place that spoil a copy read meanwhile: appended to, cut short, rewritten
// (the modification time moves) and rewritten with its modification time put back (only the
// change time tells).
const std::vector<SourceChange>& ChangesThatSpoilACopy();

// Saves new content the way editors and sync tools do: a new file renamed over the path.
void ReplaceByRename(const std::filesystem::path& path, const std::string& content);

// The names in the folder of the copy code's temporary form.
std::set<std::string> TemporariesIn(const std::filesystem::path& folder);

std::set<std::string> NamesIn(const std::filesystem::path& folder);
mode_t PermissionBits(const std::filesystem::path& path);
std::int64_t ModificationTime(const std::filesystem::path& path);
std::u16string ToU16(const std::filesystem::path& path);
std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& content);

} // namespace platform_test
