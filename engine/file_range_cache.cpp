// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/file_range_cache.h"

#include "platform/path_text.h"

#include <utility>

FileRangeCache::FileRangeCache(Clock clock) : m_clock(std::move(clock)) {}

SharedFileRange FileRangeCache::Build(std::u16string_view firstFile, std::u16string_view lastFile,
                                      std::u16string_view fileMask) {
    SharedFileRange range =
        SelectCandidateRange(CandidatesFor(firstFile, fileMask), firstFile, lastFile);
    m_bBuiltFromCandidates = true;
    m_strBuiltFirstFile = firstFile;
    m_strBuiltLastFile = lastFile;
    return range;
}

FileRange FileRangeCache::FindRunEnd(std::u16string_view firstFile, std::u16string_view fileMask) {
    return FindCandidateRunEnd(*CandidatesFor(firstFile, fileMask), firstFile);
}

bool FileRangeCache::BuildsAsLastTime(std::u16string_view firstFile, std::u16string_view lastFile,
                                      std::u16string_view fileMask) {
    m_bListedAfresh = false;
    // The same candidates and the same last file cut the same run when the first files start
    // at the same candidate.
    return m_bBuiltFromCandidates && lastFile == m_strBuiltLastFile &&
           CanReuse(firstFile, fileMask) &&
           (firstFile == m_strBuiltFirstFile ||
            StartTheSameRun(*m_pCandidates, firstFile, m_strBuiltFirstFile));
}

const std::shared_ptr<const FileRangeCandidates>&
FileRangeCache::CandidatesFor(std::u16string_view firstFile, std::u16string_view fileMask) {
    m_bListedAfresh = !CanReuse(firstFile, fileMask);
    if (m_bListedAfresh)
        ListAfresh(firstFile, fileMask);
    return m_pCandidates;
}

void FileRangeCache::StartChange() {
    m_bInChange = true;
    m_bLookedInChange = false;
}

void FileRangeCache::EndChange() {
    m_bInChange = false;
    m_bLookedInChange = false;
}

bool FileRangeCache::HoldsFolderAndMask(std::u16string_view firstFile,
                                        std::u16string_view fileMask) const {
    return m_pCandidates && m_pCandidates->strFileMask == fileMask &&
           m_pCandidates->strFolder == platform::StripFinalComponent(firstFile);
}

bool FileRangeCache::CanReuse(std::u16string_view firstFile, std::u16string_view fileMask) {
    if (!HoldsFolderAndMask(firstFile, fileMask))
        return false;
    if (m_bLookedInChange)
        return true;
    if (!m_bReusable)
        return false;
    for (std::size_t i = 0; i < m_folders.size(); ++i) {
        platform::FolderStamp now;
        if (!platform::ReadFolderStamp(m_folders[i], now) || now != m_stamps[i])
            return false;
    }
    m_bLookedInChange = m_bInChange;
    return true;
}

// The stamps are read after the folders: a change while they were read gives a folder times
// from the start of the reading on, which do not vouch for the listing, and it is read again
// the next time.
void FileRangeCache::ListAfresh(std::u16string_view firstFile, std::u16string_view fileMask) {
    const platform::FolderTime readingStart = m_clock();
    // The rows built from the candidates held until now may still be shown, and keep them.
    m_pCandidates =
        std::make_shared<const FileRangeCandidates>(ListFileRangeCandidates(firstFile, fileMask));
    const FileRangeCandidates& candidates = *m_pCandidates;
    m_folders.clear();
    m_stamps.clear();
    m_bReusable = false;
    m_bBuiltFromCandidates = false;
    m_bLookedInChange = m_bInChange;
    if (!candidates.bRangeFormed)
        return;
    m_folders.push_back(candidates.strSourceRoot);
    for (const std::u16string& subfolder : candidates.arrSubfolders)
        m_folders.push_back(platform::JoinPath(candidates.strSourceRoot, subfolder));
    for (const std::u16string& folder : m_folders) {
        platform::FolderStamp stamp;
        if (!platform::ReadFolderStamp(folder, stamp) ||
            !platform::StampPrecedes(stamp, readingStart))
            return;
        m_stamps.push_back(stamp);
    }
    m_bReusable = true;
}
