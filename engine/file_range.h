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
