#pragma once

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
