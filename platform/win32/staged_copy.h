// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/file_ops.h"
#include "platform/win32/io_helpers.h"
#include "platform/win32/unique_handle.h"

#include <string>
#include <string_view>

namespace platform::win32 {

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
    bool Write(HANDLE source, const FileInfo& sourceInfo, std::u16string_view target,
               ProgressCallback progress, void* context, ExistingTarget existing,
               Durability durability);

    // Puts the copy under the target's name: Fail never replaces a file standing there
    // (ERROR_ALREADY_EXISTS), Replace does.
    bool Publish(ExistingTarget existing);

private:
    // Where the written bytes are; only a held temporary is left for the destructor to remove.
    enum class Stage {
        NotStarted,     // nothing created yet, or the temporary could not be made
        NamedTemporary, // a held temporary at m_temporary, open on the writer
        Published,      // under the target's name, kept
        Discarded,      // published, then deleted again because the flush after failed
    };

    bool KeepAttributes(const FileInfo& source);

    Stage m_stage = Stage::NotStarted;
    std::u16string m_target;
    std::u16string m_temporary;
    UniqueHandle m_writer;
    Durability m_durability = Durability::WriteBack;
};

} // namespace platform::win32
