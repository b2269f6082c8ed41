#include "platform/target_folder.h"

#include "platform/last_error.h"
#include "platform/path_text.h"
#include "platform/stale_temporaries.h"
#include "platform/win32/io_helpers.h"
#include "platform/win32/wide_text.h"

namespace platform {

// Windows copies by path, and holding a folder open would keep its user from removing or
// renaming it while the job runs: only the path is held, and the copy goes to what it names.
struct TargetFolder::Held {
    std::wstring widePath;
};

TargetFolder::TargetFolder() = default;
TargetFolder::~TargetFolder() = default;

bool TargetFolder::IsStillAt(std::u16string_view path) const {
    if (m_held == nullptr || path != m_path)
        return false;
    const DWORD attributes = GetFileAttributesW(m_held->widePath.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool TargetFolder::Open(std::u16string_view path) {
    m_path = path;
    m_held = std::make_unique<Held>(Held{win32::ToWide(path)});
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
