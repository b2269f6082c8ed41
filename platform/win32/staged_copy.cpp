// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/staged_copy.h"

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

} // namespace

StagedCopy::~StagedCopy() {
    if (m_stage == Stage::NamedTemporary)
        DeleteOpenFile(m_writer.Get());
}

bool StagedCopy::Write(HANDLE source, const FileInfo& sourceInfo, std::u16string_view target,
                       ProgressCallback progress, void* context, ExistingTarget existing,
                       Durability durability) {
    m_target = target;
    m_durability = durability;
    // Refuse early rather than after copying a large file; the publish checks again.
    if (existing == ExistingTarget::Fail &&
        GetFileAttributesW(ToWide(target).c_str()) != INVALID_FILE_ATTRIBUTES)
        return FailWith(ERROR_ALREADY_EXISTS);
    if (!CreateHeldTemporary(StripFinalComponent(target), kCopyTemporaryStem, m_writer,
                             m_temporary))
        return false;
    m_stage = Stage::NamedTemporary;
    return CopyData(source, m_writer.Get(), sourceInfo.size, progress, context) &&
           IsSourceUnchanged(source, sourceInfo) && KeepAttributes(sourceInfo);
}

bool StagedCopy::Publish(ExistingTarget existing) {
    if (!RenameFile(m_temporary, m_target, existing))
        return false;
    m_stage = Stage::Published;
    // The new name must be on disk before a move deletes its source; flushing the file commits
    // the rename with it. Should that fail, the copy goes and the source stays.
    if (m_durability == Durability::FlushToDisk && !FlushFileBuffers(m_writer.Get())) {
        const DWORD code = GetLastError();
        DeleteOpenFile(m_writer.Get());
        m_stage = Stage::Discarded;
        return FailWith(code);
    }
    return true;
}

// The times go last, since every write before them would move the modification time.
bool StagedCopy::KeepAttributes(const FileInfo& source) {
    FILE_BASIC_INFO basic{};
    basic.LastAccessTime = source.lastAccess;
    basic.LastWriteTime = source.lastWrite;
    basic.FileAttributes = source.attributes & kKeptAttributes;
    if (basic.FileAttributes == 0)
        basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    if (!SetFileInformationByHandle(m_writer.Get(), FileBasicInfo, &basic, sizeof basic) ||
        (m_durability == Durability::FlushToDisk && !FlushFileBuffers(m_writer.Get())))
        return FailWithSystemError();
    return true;
}

} // namespace platform::win32
