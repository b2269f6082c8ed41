// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/path_text.h"
#include "platform/text_convert.h"
#include "platform/win32/stale_temporaries.h"
#include "tests/platform/file_test_support.h"

#include <gtest/gtest.h>
#include <random>
#include <windows.h>

namespace platform_test {

namespace {

// The volume serial number of what stands at the path; false when nothing does.
bool VolumeOf(const std::filesystem::path& path, DWORD& volume) {
    // Backup semantics are what lets CreateFileW open a folder. Asking for attributes only, with
    // all sharing allowed, keeps the call from clashing with others that hold the file open.
    const HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool read = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    volume = info.dwVolumeSerialNumber;
    return read;
}

} // namespace

// Windows itself has no second volume to count on; under Wine, drive Z: shows the Linux tree,
// where /dev/shm is a file system of its own.
OtherFileSystemFolder::OtherFileSystemFolder(const std::filesystem::path& awayFrom) {
    const std::filesystem::path memory = L"Z:\\dev\\shm";
    DWORD here = 0;
    DWORD there = 0;
    // Without a drive Z: the second lookup fails, and the root stays empty, which Available
    // reports as false.
    if (!VolumeOf(awayFrom, here) || !VolumeOf(memory, there) || here == there)
        return;
    std::random_device seed;
    const std::filesystem::path candidate =
        memory / ("vellumtide-test-" + std::to_string(std::mt19937_64(seed())()));
    std::error_code error;
    // create_directory also returns false, without an error, when the name already exists, so a
    // folder left by another run is not taken over.
    if (std::filesystem::create_directory(candidate, error))
        m_root = candidate;
}

// m_set keeps its default of false, so IsSet tells the test that nothing holds the file.
InodeFlag::InodeFlag(const std::filesystem::path& path, InodeFlagKind) : m_path(path) {}

InodeFlag::~InodeFlag() = default;

SimulatedFileSystem::SimulatedFileSystem(unsigned) : m_before(0) {}

SimulatedFileSystem::~SimulatedFileSystem() = default;

// No bits at all, as there are no simulated calls to refuse; the constant exists so that shared
// tests compile on both systems.
const unsigned kAllLimitedCalls = 0;

void ForEachFileSystemForm(const std::function<void()>& check) {
    SCOPED_TRACE("the system's own file system");
    check();
}

bool PermissionBitsAreKept() {
    return false;
}

// The folder is left as it is and m_frozen stays empty; tests that need a refused write must look
// at IsSet first.
UnwritableFolder::UnwritableFolder(const std::filesystem::path& path) : m_path(path) {}

UnwritableFolder::~UnwritableFolder() = default;

NoFreeFileDescriptor::NoFreeFileDescriptor() = default;

NoFreeFileDescriptor::~NoFreeFileDescriptor() = default;

CreationMask::CreationMask(unsigned) {}

CreationMask::~CreationMask() = default;

bool CloseErrorsCanBeSimulated() {
    return false;
}

SimulatedCloseError::SimulatedCloseError(int) {}

SimulatedCloseError::~SimulatedCloseError() = default;

bool NamesAreBytes() {
    return false;
}

bool MakePipe(const std::filesystem::path&) {
    return false;
}

bool MakeSymbolicLink(const std::filesystem::path& target, const std::filesystem::path& path) {
    std::error_code error;
    // On Windows this makes the file kind of link; one to a folder needs create_directory_symlink,
    // as the folder search tests use.
    std::filesystem::create_symlink(target, path, error);
    return !error;
}

bool IsSuperUser() {
    return false;
}

void SetOwner(const std::filesystem::path&, unsigned) {}

int ExitStatusAsUser(unsigned, const std::function<int()>&) {
    return -1;
}

void SetPermissionBits(const std::filesystem::path& path, unsigned bits) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // Only the owner's write bit 0200 counts: 0444 and 0500 set the attribute, 0644 clears it.
    const DWORD readOnly = (bits & 0200) == 0 ? FILE_ATTRIBUTE_READONLY : 0;
    // The failure value has all bits set, so it must be ruled out before it is used as a mask.
    // Other attributes, such as hidden, are carried over.
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        !SetFileAttributesW(path.c_str(),
                            (attributes & ~DWORD{FILE_ATTRIBUTE_READONLY}) | readOnly))
        ADD_FAILURE() << "cannot change the attributes of " << path;
}

std::u16string SystemTextOf(int) {
    return {};
}

std::int64_t ChangeTime(const std::filesystem::path& path) {
    const HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // Zeroed first, so a file that cannot be opened gives 0. The value counts steps of 100 ns, not
    // the nanoseconds of the POSIX side, so compare it only with another reading from here.
    FILE_BASIC_INFO basic{};
    if (file != INVALID_HANDLE_VALUE) {
        GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic);
        CloseHandle(file);
    }
    return basic.ChangeTime.QuadPart;
}

unsigned PermissionBits(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // The answer is one of two values, so bits do not come back as set: after 0600 this gives
    // 0666, after 0400 it gives 0444. A missing file also gives 0666.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0
               ? 0444
               : 0666;
}

} // namespace platform_test

namespace platform_test {

CreatedTemporary::CreatedTemporary(const std::filesystem::path& folder) {
    platform::win32::UniqueHandle file;
    std::u16string path;
    if (!platform::win32::CreateHeldTemporary(ToU16(folder), "vellumtide", file, path))
        return;
    // The name is filled in before the second handle exists, so it can be set on an object whose
    // Valid is false.
    m_name = platform::ToUtf8(platform::FinalComponent(path));
    HANDLE second = INVALID_HANDLE_VALUE;
    if (!DuplicateHandle(GetCurrentProcess(), file.Get(), GetCurrentProcess(), &second, 0, FALSE,
                         DUPLICATE_SAME_ACCESS))
        return;
    // Release comes only after the duplicate was made; until then the handle stays with its owner,
    // and an early return leaves both members at -1.
    m_first = reinterpret_cast<std::intptr_t>(file.Release());
    m_second = reinterpret_cast<std::intptr_t>(second);
    m_valid = true;
}

CreatedTemporary::~CreatedTemporary() {
    CloseFirst();
    CloseSecond();
}

void CreatedTemporary::CloseFirst() {
    // INVALID_HANDLE_VALUE is -1 as an integer, the same mark the members start with. The test is
    // for that value and not for the sign, since a handle is no small counted number like a
    // descriptor.
    if (m_first != -1)
        CloseHandle(reinterpret_cast<HANDLE>(m_first));
    m_first = -1;
}

void CreatedTemporary::CloseSecond() {
    if (m_second != -1)
        CloseHandle(reinterpret_cast<HANDLE>(m_second));
    // Marked as closed, so that the destructor, which calls both methods, does not close the
    // handle twice.
    m_second = -1;
}

} // namespace platform_test
