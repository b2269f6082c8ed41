// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bench {

// The direct subfolders, or the files, of a folder, in the order the file list sorts them.
std::vector<std::u16string> SortedSubfolders(std::u16string_view folder);
std::vector<std::u16string> SortedFiles(std::u16string_view folder);

// Every file of the root's direct subfolders as an entry ("subfolder/file"), in list order:
// what a job over the whole tree receives.
std::vector<std::u16string> AllEntries(std::u16string_view root);

} // namespace bench
