// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A photo's or clip's companions are the files beside it that belong to it: its sidecars (XMP,
// DOP, PP3), its thumbnail (THM), its edits (AAE), its voice memo (WAV). A main file is a file
// whose extension is in the date-taken reader's list (date_taken_extensions.h); a companion is
// any other file of the same folder whose name is a main file's name with its extension
// replaced (IMG_0003.XMP) or with one more appended (IMG_0003.JPG.xmp). Names are compared with
// the ASCII letters folded, as memory cards and Windows treat them. A RAW and a JPEG of one shot
// are both main files.

// Whether the file name's extension is a main file's.
bool IsMainFileName(std::u16string_view fileName);

// For each entry of the run (folder, separator, file name), the indexes of the run's main files
// that it is a companion of, in the run's order: in the appended form the one main file whose
// name it extends, else the main files of its stem. Empty for a main file and for a file whose
// main file is not in the run.
std::vector<std::vector<std::size_t>> FindMainFiles(const std::vector<std::u16string>& entries);
