#include "platform/win32/copy_into_folder.h"

#include "platform/last_error.h"
#include "platform/path_text.h"
#include "platform/temp_name.h"
#include "platform/win32/copy_data.h"
#include "platform/win32/rename_no_replace.h"
#include "platform/win32/stale_temporaries.h"
#include "platform/win32/wide_text.h"

namespace platform::win32 {

namespace {

// The attributes a copy keeps, as the system's own copy keeps them; the rest belong to the
// file system (compression, sparse files, encryption) or to the copy itself.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                  FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

HANDLE OpenForReading(std::u16string_view path, DWORD flags) {
    return OpenShared(path, GENERIC_READ, FILE_FLAG_SEQUENTIAL_SCAN | flags);
}

} // namespace

bool OpenSourceFile(std::u16string_view path, UniqueHandle& file, FileInfo& info) {
    // Opened as what stands at the path, so that a link is refused rather than followed; any
    // other reparse point is opened again as the file the system makes of it.
    file.reset(OpenForReading(path, FILE_FLAG_OPEN_REPARSE_POINT));
    if (!file.valid())
        return FailWithSystemError();
    switch (ReparseKindOf(file.get())) {
    case ReparseKind::Link:
        return FailWithProgramError(kErrorNotARegularFile);
    case ReparseKind::Other:
        file.reset(OpenForReading(path, 0));
        if (!file.valid())
            return FailWithSystemError();
        break;
    case ReparseKind::None:
        break;
    }
    if (GetFileType(file.get()) != FILE_TYPE_DISK)
        return FailWith(ERROR_NOT_SUPPORTED);
    if (!ReadFileInfo(file.get(), info))
        return false;
    if ((info.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return FailWith(ERROR_ACCESS_DENIED);
    return true;
}

StagedCopy::~StagedCopy() {
    if (!m_temporary.empty())
        DeleteOpenFile(m_writer.get());
}

bool StagedCopy::write(HANDLE source, const FileInfo& sourceInfo, std::u16string_view target,
                       ProgressCallback progress, void* context, ExistingTarget existing,
                       Durability durability) {
    m_target = target;
    m_durability = durability;
    // Refuse early rather than after copying a large file; the publish checks again.
    if (existing == ExistingTarget::Fail &&
        GetFileAttributesW(ToWide(target).c_str()) != INVALID_FILE_ATTRIBUTES)
        return FailWith(ERROR_ALREADY_EXISTS);
    if (!CreateHeldTemporary(StripFinalComponent(target), kCopyTemporaryStem, m_writer,
                             m_temporary)) {
        m_temporary.clear();
        return false;
    }
    return CopyData(source, m_writer.get(), sourceInfo.size, progress, context) &&
           IsSourceUnchanged(source, sourceInfo) && keepAttributes(sourceInfo);
}

bool StagedCopy::publish(ExistingTarget existing) {
    if (!RenameFile(m_temporary, m_target, existing))
        return false;
    m_temporary.clear();
    // The new name must be on disk before a move deletes its source; flushing the file commits
    // the rename with it. Should that fail, the copy goes and the source stays.
    if (m_durability == Durability::FlushToDisk && !FlushFileBuffers(m_writer.get())) {
        const DWORD code = GetLastError();
        DeleteOpenFile(m_writer.get());
        return FailWith(code);
    }
    return true;
}

// The times go last, since every write before them would move the modification time.
bool StagedCopy::keepAttributes(const FileInfo& source) {
    FILE_BASIC_INFO basic{};
    basic.LastAccessTime = source.lastAccess;
    basic.LastWriteTime = source.lastWrite;
    basic.FileAttributes = source.attributes & kKeptAttributes;
    if (basic.FileAttributes == 0)
        basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    if (!SetFileInformationByHandle(m_writer.get(), FileBasicInfo, &basic, sizeof basic) ||
        (m_durability == Durability::FlushToDisk && !FlushFileBuffers(m_writer.get())))
        return FailWithSystemError();
    return true;
}

} // namespace platform::win32
