// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/file_range_rows.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The run of files named by a first file, an optional last file and a file mask. Entries are
// "subfolder<separator>file name", relative to the source root.
struct FileRange {
    bool bRangeFormed = false;
    std::u16string strSourceRoot;
    std::vector<std::u16string> arrEntries;
    std::u16string strLastListed;
};

FileRange BuildFileRange(std::u16string_view firstFile, std::u16string_view lastFile,
                         std::u16string_view fileMask);

// All that BuildFileRange reads from the disk for one first file and mask: the run from the
// first file to the end, which is the range when there is no last file. Ranges for other last
// files are cut from it without reading the disk again.
struct FileRangeListing {
    std::u16string strFirstFile;
    std::u16string strFileMask;
    bool bRangeFormed = false;
    std::u16string strSourceRoot;
    std::vector<std::u16string> arrEntries;
};

FileRangeListing ListFileRange(std::u16string_view firstFile, std::u16string_view fileMask);

// BuildFileRange of the listing's first file and mask with this last file, over the folders as
// they stood when they were listed.
FileRange SelectFileRange(FileRangeListing listing, std::u16string_view lastFile);

// What ListFileRange reads for every first file in one folder at once: each file of the
// subfolders from that folder on that matches the mask, in list order, whichever file the run
// starts at; and the folders read for it.
struct FileRangeCandidates {
    // The first file's folder part, which all those first files share.
    std::u16string strFolder;
    std::u16string strFileMask;
    bool bRangeFormed = false;
    std::u16string strSourceRoot;
    // The subfolders searched, by name, in the order of their entries.
    std::vector<std::u16string> arrSubfolders;
    std::vector<std::u16string> arrEntries;
};

FileRangeCandidates ListFileRangeCandidates(std::u16string_view firstFile,
                                            std::u16string_view fileMask);

// A FileRange whose entries are picked from a list it shares with others.
struct SharedFileRange {
    bool bRangeFormed = false;
    std::u16string strSourceRoot;
    FileRangeRows rows;
    std::u16string strLastListed;
};

// BuildFileRange of the texts and the candidates' mask, over the folders as they stood when the
// candidates were listed; the first file lies in the candidates' folder. Its rows share the
// candidates' entries and keep them alive.
SharedFileRange SelectCandidateRange(const std::shared_ptr<const FileRangeCandidates>& pCandidates,
                                     std::u16string_view firstFile, std::u16string_view lastFile);

// The same without the last file and without the entries: whether a range is formed, the
// source root and the last entry listed.
FileRange FindCandidateRunEnd(const FileRangeCandidates& candidates, std::u16string_view firstFile);

// Whether the two first files, both in the candidates' folder, start their runs at the same
// candidate.
bool StartTheSameRun(const FileRangeCandidates& candidates, std::u16string_view firstFile,
                     std::u16string_view otherFirstFile);
