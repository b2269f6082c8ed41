// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/target_folder.h"

#include "platform/last_error.h"
#include "platform/path_text.h"
#include "platform/stale_temporaries.h"
#include "platform/win32/io_helpers.h"
#include "platform/win32/wide_text.h"

#include <utility>

namespace platform {

// Windows copies by path, and holding a folder open would keep its user from removing or
// renaming it while the job runs: only the path is held, and the copy goes to what it names.
struct TargetFolder::Held {
    std::wstring widePath;
};

TargetFolder::TargetFolder() = default;
TargetFolder::~TargetFolder() = default;

namespace {

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace

bool TargetFolder::IsStillAt(std::u16string_view path) const {
    return m_held != nullptr && path == m_path && IsFolder(m_held->widePath);
}

bool TargetFolder::Open(std::u16string_view path) {
    m_held.reset();
    std::wstring widePath = win32::ToWide(path);
    // What a copy into the path would meet: no folder to put the file in.
    if (!IsFolder(widePath)) {
        SetLastErrorCode(ERROR_PATH_NOT_FOUND);
        return false;
    }
    m_path = path;
    m_held = std::make_unique<Held>(Held{std::move(widePath)});
    return true;
}

void TargetFolder::RemoveStaleTemporaries() const {
    if (m_held != nullptr)
        platform::RemoveStaleTemporaries(m_path);
}

bool CopyFileIntoFolder(std::u16string_view source, const TargetFolder& folder,
                        std::u16string_view fileName, ProgressCallback progress, void* context,
                        ExistingTarget existing) {
    return CopyFileWithProgress(source, JoinPath(folder.m_path, fileName), progress, context,
                                existing);
}

} // namespace platform
