// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_time_reader.h"

#include "platform/path_text.h"
#include "platform/posix/io_helpers.h"
#include "platform/text_convert.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Reads modification times relative to a folder descriptor kept from one call to the next, so that
// successive paths in one folder open it once. ReadModificationTime splits the path, replaces the
// descriptor when the folder text changes, then looks the name up in it. The descriptor and
// m_folder change without a lock, so calls on one object must not overlap.
void CloseFolder(std::intptr_t& handle) {
    if (handle >= 0)
        close(static_cast<int>(handle));
    handle = -1;
}

} // namespace

FileTimeReader::~FileTimeReader() {
    CloseFolder(m_folderHandle);
}

bool FileTimeReader::ReadModificationTime(std::u16string_view path,
                                          std::int64_t& secondsSinceEpoch) {
    const std::u16string_view name = FinalComponent(path);
    const std::u16string_view folder = path.substr(0, path.size() - name.size());
    // A failed open leaves -1 in the handle, so the next call tries again even for the same
    // folder.
    if (m_folderHandle < 0 || folder != m_folder) {
        CloseFolder(m_folderHandle);
        m_folder = folder;
        const std::string native = folder.empty() ? std::string(".") : ToUtf8(folder);
        // The folder is only looked in, never read: a path descriptor costs the system less.
        m_folderHandle = open(native.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (m_folderHandle < 0)
            return posix::FailWith(errno);
    }
    struct stat status;
    if (fstatat(static_cast<int>(m_folderHandle), ToUtf8(name).c_str(), &status,
                AT_SYMLINK_NOFOLLOW) != 0)
        return posix::FailWith(errno);
    if (!posix::CheckRegularFile(status))
        return false;
    secondsSinceEpoch = static_cast<std::int64_t>(status.st_mtim.tv_sec);
    return true;
}

} // namespace platform
