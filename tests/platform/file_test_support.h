// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/file_ops.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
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

// A temporary folder on another file system than the temp tree (tmpfs under /dev/shm, which
// Wine shows as Z:\dev\shm), removed with its content; empty when there is none to be had.
class OtherFileSystemFolder {
public:
    explicit OtherFileSystemFolder(const std::filesystem::path& awayFrom);
    ~OtherFileSystemFolder();
    OtherFileSystemFolder(const OtherFileSystemFolder&) = delete;
    OtherFileSystemFolder& operator=(const OtherFileSystemFolder&) = delete;

    bool Available() const { return !m_root.empty(); }
    const std::filesystem::path& Root() const { return m_root; }
    std::u16string U16(const std::string& name) const;

private:
    std::filesystem::path m_root;
};

// Sets an inode flag for the guard's lifetime: immutable (no change, no deletion, no rename)
// or append-only (no deletion, no rename). Both stop even root. Windows has no such flags, so
// there the flag is never set.
enum class InodeFlagKind { Immutable, AppendOnly };
class InodeFlag {
public:
    InodeFlag(const std::filesystem::path& path, InodeFlagKind kind);
    ~InodeFlag();
    InodeFlag(const InodeFlag&) = delete;
    InodeFlag& operator=(const InodeFlag&) = delete;

    bool IsSet() const { return m_set; }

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
// platform/posix/limited_file_system.h); the setting before comes back after. The simulation
// stands in for POSIX calls: on Windows it changes nothing.
class SimulatedFileSystem {
public:
    explicit SimulatedFileSystem(unsigned refusedCalls);
    ~SimulatedFileSystem();
    SimulatedFileSystem(const SimulatedFileSystem&) = delete;
    SimulatedFileSystem& operator=(const SimulatedFileSystem&) = delete;

private:
    unsigned m_before;
};

// Every limited call at once, as exFAT through FUSE refuses them.
extern const unsigned kAllLimitedCalls;

// The file systems the copy code meets, by what they refuse: none (ext4, tmpfs and the like),
// exchanging and no-replace renames (network mounts), and also unnamed files, hard links and
// permission bits (FAT and exFAT through FUSE). Runs the check once on each, traced by its name;
// on Windows once, on the system's own.
void ForEachFileSystemForm(const std::function<void()>& check);

// Whether copies keep permission bits in this run (the simulated limited file system refuses
// them, as FAT does).
bool PermissionBitsAreKept();

// Makes the folder unwritable for everyone while it lives: its permission bits stop a user, and
// only the immutable flag stops root. Windows lets a folder's own user write whatever its
// attributes say, so there it is never made.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const std::filesystem::path& path);
    ~UnwritableFolder();
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    bool IsSet() const { return m_set; }

private:
    std::filesystem::path m_path;
    std::optional<InodeFlag> m_frozen;
    bool m_set = false;
};

// Takes every free file descriptor away while it lives, so that opening a file fails, for root
// as for anyone; never set on Windows, whose handles have no such limit.
class NoFreeFileDescriptor {
public:
    NoFreeFileDescriptor();
    ~NoFreeFileDescriptor();
    NoFreeFileDescriptor(const NoFreeFileDescriptor&) = delete;
    NoFreeFileDescriptor& operator=(const NoFreeFileDescriptor&) = delete;

    bool IsSet() const { return m_set; }

private:
    std::uint64_t m_savedLimit = 0;
    bool m_set = false;
};

// Sets the mask the system takes from the permission bits of every new file while it lives;
// Windows has none, and there it does nothing.
class CreationMask {
public:
    explicit CreationMask(unsigned mask);
    ~CreationMask();
    CreationMask(const CreationMask&) = delete;
    CreationMask& operator=(const CreationMask&) = delete;

private:
    unsigned m_saved = 0;
};

// Whether SimulatedCloseError works here: the seam is the POSIX close, which Windows has not.
bool CloseErrorsCanBeSimulated();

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

// Saves new content the way editors and sync tools do: a new file renamed over the path. False
// when the system refuses it (Windows lets no one rename over a file that is open).
bool ReplaceByRename(const std::filesystem::path& path, const std::string& content);

// The names in the folder of the copy code's temporary form.
std::set<std::string> TemporariesIn(const std::filesystem::path& folder);

// Whether the file system keeps names as the bytes they were made with, as Linux does; Windows
// keeps UTF-16 names, with no bytes to keep.
bool NamesAreBytes();

// A named pipe at the path; false where the file system has none (Windows).
bool MakePipe(const std::filesystem::path& path);

// A symbolic link at the path to the target; false where the user may not make links (Windows
// lets only some users), or the system has none.
bool MakeSymbolicLink(const std::filesystem::path& target, const std::filesystem::path& path);

// Whether this run may give files to other users and act as them (root here; never on Windows).
bool IsSuperUser();

// Gives the file to the user (a user id as the system numbers them); nothing on Windows.
void SetOwner(const std::filesystem::path& path, unsigned user);

// Runs the body in a child process that acts as the user, and gives the child's exit status;
// -1 when it cannot be run so.
int ExitStatusAsUser(unsigned user, const std::function<int()>& body);

// Sets the permission bits; on Windows, where a file has none, a file without its owner's write
// permission gets the read-only attribute instead.
void SetPermissionBits(const std::filesystem::path& path, unsigned bits);

// The system's own text for one of its codes, read apart from the program's error texts; empty
// where there is no such second reading (Windows, whose texts come from the same call).
std::u16string SystemTextOf(int code);

// A temporary made in the folder as the copy code makes its own, with a second descriptor (a
// duplicate handle on Windows) open on it, as a writer keeps one when it closes its file to see
// the close's result before publishing it.
class CreatedTemporary {
public:
    explicit CreatedTemporary(const std::filesystem::path& folder);
    ~CreatedTemporary();
    CreatedTemporary(const CreatedTemporary&) = delete;
    CreatedTemporary& operator=(const CreatedTemporary&) = delete;

    bool Valid() const { return m_valid; }
    const std::string& Name() const { return m_name; }
    void CloseFirst();
    void CloseSecond();

private:
    // File descriptors, or handles on Windows.
    std::intptr_t m_first = -1;
    std::intptr_t m_second = -1;
    bool m_valid = false;
    std::string m_name;
};

// The time of the file's last change of data or attributes, in the system's own units.
std::int64_t ChangeTime(const std::filesystem::path& path);

std::set<std::string> NamesIn(const std::filesystem::path& folder);
unsigned PermissionBits(const std::filesystem::path& path);
std::int64_t ModificationTime(const std::filesystem::path& path);
std::u16string ToU16(const std::filesystem::path& path);
std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& content);

} // namespace platform_test
