// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/file_ops.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The folder a job copies into, held from one file to the next, since most files of a card
// share their date folder. It stands for its path only while the path still names it: a
// folder removed, or replaced by another or by a link to another, is no longer the target.
class TargetFolder {
public:
    TargetFolder();
    ~TargetFolder();
    TargetFolder(const TargetFolder&) = delete;
    TargetFolder& operator=(const TargetFolder&) = delete;

    // Whether a folder is held and the path still names it.
    bool IsStillAt(std::u16string_view path) const;
    // Holds the folder the path names (through a link); false with the last error set, and
    // nothing held, when no folder is there. Windows holds the path alone.
    bool Open(std::u16string_view path);
    // RemoveStaleTemporaries for the held folder.
    void RemoveStaleTemporaries() const;

    // The same copy as CopyFileWithProgress, into the held folder under the name.
    friend bool CopyFileIntoFolder(std::u16string_view source, const TargetFolder& folder,
                                   std::u16string_view fileName, ProgressCallback progress,
                                   void* context, ExistingTarget existing);

private:
    // What each system holds of the folder.
    struct Held;
    std::u16string m_path;
    std::unique_ptr<Held> m_held;
};

bool CopyFileIntoFolder(std::u16string_view source, const TargetFolder& folder,
                        std::u16string_view fileName, ProgressCallback progress, void* context,
                        ExistingTarget existing);

} // namespace platform
