#include "engine/file_range_cache.h"

#include "platform/path_text.h"

#include <algorithm>
#include <utility>

FileRangeCache::FileRangeCache(Clock clock) : m_clock(std::move(clock)) {}

FileRangeListing FileRangeCache::List(std::u16string_view firstFile, std::u16string_view fileMask) {
    m_listedAfresh = !CanReuse(firstFile, fileMask);
    if (m_listedAfresh)
        ListAfresh(firstFile, fileMask);
    return SelectFileRangeStart(m_candidates, firstFile);
}

FileRange FileRangeCache::Build(std::u16string_view firstFile, std::u16string_view lastFile,
                                std::u16string_view fileMask) {
    return SelectFileRange(List(firstFile, fileMask), lastFile);
}

bool FileRangeCache::CanReuse(std::u16string_view firstFile, std::u16string_view fileMask) const {
    if (!m_reusable || m_candidates.strFileMask != fileMask ||
        m_candidates.strFolder != platform::StripFinalComponent(firstFile))
        return false;
    for (std::size_t i = 0; i < m_folders.size(); ++i) {
        platform::FolderStamp now;
        if (!platform::ReadFolderStamp(m_folders[i], now) || now != m_stamps[i])
            return false;
    }
    return true;
}

// The stamps are read after the folders: a change while they were read gives a folder times
// from the start of the reading on, which do not vouch for the listing, and it is read again
// the next time.
void FileRangeCache::ListAfresh(std::u16string_view firstFile, std::u16string_view fileMask) {
    const platform::FolderTime readingStart = m_clock();
    m_candidates = ListFileRangeCandidates(firstFile, fileMask);
    m_folders.clear();
    m_stamps.clear();
    m_reusable = false;
    if (!m_candidates.bRangeFormed)
        return;
    m_folders.push_back(m_candidates.strSourceRoot);
    for (const std::u16string& subfolder : m_candidates.arrSubfolders)
        m_folders.push_back(platform::JoinPath(m_candidates.strSourceRoot, subfolder));
    for (const std::u16string& folder : m_folders) {
        platform::FolderStamp stamp;
        if (!platform::ReadFolderStamp(folder, stamp) ||
            !platform::StampPrecedes(stamp, readingStart))
            return;
        m_stamps.push_back(stamp);
    }
    m_reusable = true;
}
