// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/file_ops.h"
#include "platform/posix/unique_fd.h"

#include <string>
#include <string_view>
#include <sys/stat.h>

namespace platform::posix {

// Whether the copy must be on disk before the call returns: only when the source is about to
// be deleted. A plain copy keeps its source, so it is left to the system's own write-back.
enum class Durability { WriteBack, FlushToDisk };

// A copy made beside its target: written to a temporary file in the target's folder (unnamed
// where the file system allows it, else under a held temporary name of the program's own form),
// then published under the target's name. Whatever is not published when it goes is removed.
// Each step returns false with the last error set: the system's code, kErrorSourceChanged or
// kErrorCancelled.
class StagedCopy {
public:
    StagedCopy() = default;
    ~StagedCopy();
    StagedCopy(const StagedCopy&) = delete;
    StagedCopy& operator=(const StagedCopy&) = delete;

    // Writes the whole open source with its permission bits and times, checks that the source
    // did not change while it was read, and closes the written file, checking the close (an
    // unnamed file that must not replace anything is closed once linked, when published).
    // Fail refuses an existing target before anything is written (EEXIST).
    bool Write(int sourceFd, const struct stat& sourceStatus, std::u16string_view target,
               ProgressCallback progress, void* context, ExistingTarget existing,
               Durability durability);
    // The same into a folder already open, which must stay open until the copy goes (and be
    // opened for reading where the copy is flushed to disk), under the name.
    bool WriteInto(int folderFd, std::u16string_view name, int sourceFd,
                   const struct stat& sourceStatus, ProgressCallback progress, void* context,
                   ExistingTarget existing, Durability durability);

    // Puts the copy under the target's name: Fail never replaces a file standing there
    // (EEXIST), Replace does.
    bool Publish(ExistingTarget existing);

private:
    // Where the written bytes are; only a named temporary is left for the destructor to remove.
    enum class Stage {
        NotStarted,     // nothing created yet, or the temporary could not be made
        Unnamed,        // an unnamed file on the writer, which vanishes when it closes
        NamedTemporary, // a held temporary under m_temporaryName
        Published,      // under the target's name, kept
        Discarded,      // published, then removed again because the step after failed
    };

    bool CreateTemporary();
    bool GiveUnnamedATemporaryName();
    bool CloseWriter();
    bool LinkAndClose();
    bool FlushFolder();
    bool DiscardPublished();

    Stage m_stage = Stage::NotStarted;
    // The folder written into: the one Write opened itself, or the caller's.
    UniqueFd m_openedFolder;
    int m_folderFd = -1;
    std::string m_name;
    std::string m_temporaryName;
    UniqueFd m_writer;
    // A duplicate of the writer that keeps its temporary held once the writer is closed.
    UniqueFd m_holder;
    struct stat m_written {};
    Durability m_durability = Durability::WriteBack;
};

} // namespace platform::posix
