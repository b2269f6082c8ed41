#pragma once

#include "platform/file_ops.h"
#include "platform/win32/io_helpers.h"
#include "platform/win32/unique_handle.h"

#include <string>
#include <string_view>

namespace platform::win32 {

// Opens a file for reading and reads its information, letting other programs read, write,
// rename and delete it meanwhile as far as the system lets them while it is open. Folders are
// refused as the system refuses them (ERROR_ACCESS_DENIED), devices and pipes with
// ERROR_NOT_SUPPORTED, and a symbolic link or a junction, which is not followed, with
// kErrorNotARegularFile; false with the last error set.
bool OpenSourceFile(std::u16string_view path, UniqueHandle& file, FileInfo& info);

// Whether the copy must be on disk before the call returns: only when the source is about to
// be deleted. A plain copy keeps its source, so it is left to the system's own write-back.
enum class Durability { WriteBack, FlushToDisk };

// A copy made beside its target: written to a held temporary of the program's own name form in
// the target's folder, then renamed to the target's name. Whatever is not published when it
// goes is removed. Each step returns false with the last error set: the system's code,
// kErrorSourceChanged or kErrorCancelled.
class StagedCopy {
public:
    StagedCopy() = default;
    ~StagedCopy();
    StagedCopy(const StagedCopy&) = delete;
    StagedCopy& operator=(const StagedCopy&) = delete;

    // Writes the whole open source with its attributes and times and checks that the source
    // did not change while it was read. Fail refuses an existing target before anything is
    // written (ERROR_ALREADY_EXISTS).
    bool write(HANDLE source, const FileInfo& sourceInfo, std::u16string_view target,
               ProgressCallback progress, void* context, ExistingTarget existing,
               Durability durability);

    // Puts the copy under the target's name: Fail never replaces a file standing there
    // (ERROR_ALREADY_EXISTS), Replace does.
    bool publish(ExistingTarget existing);

private:
    bool keepAttributes(const FileInfo& source);

    std::u16string m_target;
    std::u16string m_temporary;
    UniqueHandle m_writer;
    Durability m_durability = Durability::WriteBack;
};

} // namespace platform::win32
