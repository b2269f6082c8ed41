// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/file_range.h"
#include "platform/folder_stamp.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Keeps what one reading of the folders found, so that a first file in the same folder with
// the same mask, as a file name typed key by key gives, is cut from it instead of reading the
// whole tree again. Before it reuses anything it reads again the stamps of every folder read
// (the source root and each subfolder searched), and reads the folders afresh when one has
// moved or cannot be read, and when the stamps taken at the reading could not vouch for it:
// a folder changed too shortly before for its times to show a change after, or on a file
// system whose folder times do not follow its entries. Each call thus answers as
// BuildFileRange would on the folders as they are at the call.
class FileRangeCache {
public:
    // The clock the stamps are held against; a test may set it.
    using Clock = std::function<platform::FolderTime()>;
    explicit FileRangeCache(Clock clock = platform::FolderClockNow);

    // The rows share the names the cache holds, and keep them after it has read other folders.
    SharedFileRange Build(std::u16string_view firstFile, std::u16string_view lastFile,
                          std::u16string_view fileMask);
    // BuildFileRange of the first file and mask to the end, without its entries: whether a
    // range is formed, the source root and the last entry listed.
    FileRange FindRunEnd(std::u16string_view firstFile, std::u16string_view fileMask);
    // Whether Build of the texts would give what the last call of Build gave, told without
    // building it: a list that shows that run need not be filled again.
    bool BuildsAsLastTime(std::u16string_view firstFile, std::u16string_view lastFile,
                          std::u16string_view fileMask);

    // Whether the last call read the folders, rather than what an earlier call read.
    bool ListedAfresh() const { return m_bListedAfresh; }

    // Between these, while one change of the texts is handled, the calls answer from one look
    // at the folders: the first call reads the stamps, and the folders when they have moved,
    // and the calls after it with the same folder and mask take what it found. A change on the
    // disk meanwhile shows in the first call after the next StartChange.
    void StartChange();
    void EndChange();

private:
    // The candidates for the first file and mask, as the folders are now.
    const std::shared_ptr<const FileRangeCandidates>& CandidatesFor(std::u16string_view firstFile,
                                                                    std::u16string_view fileMask);
    bool CanReuse(std::u16string_view firstFile, std::u16string_view fileMask);
    bool HoldsFolderAndMask(std::u16string_view firstFile, std::u16string_view fileMask) const;
    void ListAfresh(std::u16string_view firstFile, std::u16string_view fileMask);

    Clock m_clock;
    // Never null once the first call has listed.
    std::shared_ptr<const FileRangeCandidates> m_pCandidates;
    // The source root and the subfolders searched, and their stamps as they were listed.
    std::vector<std::u16string> m_folders;
    std::vector<platform::FolderStamp> m_stamps;
    bool m_bReusable = false;
    bool m_bListedAfresh = false;
    bool m_bInChange = false;
    // The candidates held are those of the folders as they stood at the change's first call.
    bool m_bLookedInChange = false;
    // The texts of the last Build, while it was cut from the candidates held now.
    bool m_bBuiltFromCandidates = false;
    std::u16string m_strBuiltFirstFile;
    std::u16string m_strBuiltLastFile;
};
