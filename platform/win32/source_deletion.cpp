// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/source_deletion.h"

#include "platform/last_error.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_text.h"

namespace platform::win32 {

namespace {

// Open for its deletion, letting other programs go on with it: the copy is read through a
// handle of its own, which lets them write, rename and delete it as a copy does.
HANDLE OpenForDeletion(std::u16string_view path) {
    return CreateFileW(ToWide(path).c_str(), DELETE | FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

bool IsMissing(DWORD code) {
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}

} // namespace

bool CheckSourceCanBeDeleted(std::u16string_view path, const FileInfo& source) {
    if ((source.attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return FailWith(ERROR_ACCESS_DENIED);
    const UniqueHandle probe(OpenForDeletion(path));
    return probe.Valid() || FailWithSystemError();
}

SourceDeletion DeleteCopiedSource(std::u16string_view path, const FileInfo& copied) {
    const UniqueHandle named(OpenForDeletion(path));
    if (!named.Valid()) {
        const DWORD code = GetLastError();
        if (IsMissing(code))
            return SourceDeletion::Deleted;
        FailWith(code);
        return SourceDeletion::Refused;
    }
    FileInfo info;
    if (!ReadFileInfo(named.Get(), info))
        return SourceDeletion::Refused;
    if (info.identity != copied.identity || info.size != copied.size ||
        info.lastWrite.QuadPart != copied.lastWrite.QuadPart)
        return SourceDeletion::Replaced;
    // The name goes when this handle closes, on return.
    return DeleteOpenFile(named.Get()) ? SourceDeletion::Deleted : SourceDeletion::Refused;
}

bool DeleteRedundantSource(std::u16string_view path, const FileInfo& copied) {
    switch (DeleteCopiedSource(path, copied)) {
    case SourceDeletion::Deleted:
        return true;
    case SourceDeletion::Replaced:
        // The copy holds the only version of the file, the source's name another one.
        return FailWithProgramError(kErrorSourceReplaced);
    case SourceDeletion::Refused:
        break;
    }
    return false;
}

} // namespace platform::win32
