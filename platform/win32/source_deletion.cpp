#include "platform/win32/source_deletion.h"

#include "platform/last_error.h"
#include "platform/win32/unique_handle.h"

namespace platform::win32 {

namespace {

enum class SourceName { StandsForCopied, Gone, Replaced, Unknown };

SourceName LookUp(std::u16string_view path, const FileInfo& copied) {
    const UniqueHandle named(OpenForInfo(path));
    if (!named.valid()) {
        const DWORD code = GetLastError();
        SetLastErrorCode(static_cast<int>(code));
        return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? SourceName::Gone
                                                                            : SourceName::Unknown;
    }
    FileInfo info;
    if (!ReadFileInfo(named.get(), info))
        return SourceName::Unknown;
    return info.identity == copied.identity && info.size == copied.size &&
                   info.lastWrite.QuadPart == copied.lastWrite.QuadPart
               ? SourceName::StandsForCopied
               : SourceName::Replaced;
}

SourceDeletion Settled(SourceName found) {
    return found == SourceName::Gone ? SourceDeletion::Deleted : SourceDeletion::Replaced;
}

} // namespace

bool CheckSourceCanBeDeleted(const FileInfo& source) {
    return (source.attributes & FILE_ATTRIBUTE_READONLY) == 0 || FailWith(ERROR_ACCESS_DENIED);
}

SourceDeletion DeleteCopiedSource(HANDLE source, std::u16string_view path, const FileInfo& copied) {
    const SourceName found = LookUp(path, copied);
    if (found == SourceName::Unknown)
        return SourceDeletion::Refused;
    if (found != SourceName::StandsForCopied)
        return Settled(found);
    if (DeleteOpenFile(source))
        return SourceDeletion::Deleted;
    const int code = GetLastErrorCode();
    // The deletion may have failed because the name changed meanwhile.
    const SourceName after = LookUp(path, copied);
    if (after == SourceName::Gone || after == SourceName::Replaced)
        return Settled(after);
    SetLastErrorCode(code);
    return SourceDeletion::Refused;
}

} // namespace platform::win32
