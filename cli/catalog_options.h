// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// The inputs of one command, as the window's boxes and buttons would hold them.
struct CatalogOptions {
    std::u16string strFirstFile;
    std::u16string strLastFile;
    std::u16string strFileMask;
    std::u16string strRule;
    std::u16string strOutputFolder;
    bool bMove = false;
    bool bOverwrite = false;
    bool bKeepBoth = false;
    bool bDateTaken = false;
    bool bDryRun = false;
    bool bJson = false;
    bool bQuiet = false;
};

// Reads the command's arguments into the options. When the program has nothing more to do
// (--help, --version, or arguments it cannot read, which it says on standard error with the
// usage), it has printed what it should and the exit status comes back.
std::optional<int> ReadCatalogOptions(int argc, char** argv, CatalogOptions& options);
