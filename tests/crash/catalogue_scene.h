// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace crash_test {

// The bytes and modification time a file must have to count as complete.
struct FileVersion {
    std::string content;
    std::int64_t modifiedAt = 0;
};

struct Photo {
    std::string entry;  // folder/file, relative to the source root
    std::string target; // date folders/file, relative to the output folder
    FileVersion version;
};

// A small run of photos and clips over three date folders, some of them several megabytes, and
// the checks of what a job over them may leave behind, whenever it was killed.
class CatalogueScene {
public:
    CatalogueScene(std::filesystem::path sourceRoot, std::filesystem::path outputFolder);

    // Writes every source file; with bOlderTargets also an older file of the same name at the
    // target of every other photo, for an overwriting job to find.
    void Create(bool bOlderTargets);

    const std::vector<Photo>& Photos() const { return m_photos; }
    std::vector<std::string> Entries() const;

    // Every photo stands complete under its own name at the source or at its target (for a
    // copy always at the source), a source that is still there is unchanged, and an older file
    // is still there unless a complete photo has replaced it.
    std::vector<std::string> LostOrChangedFiles(bool bCopy) const;
    // Every file in the output tree is a complete photo at its target or the older file found
    // there; with bTemporariesAllowed, files of the program's temporary name form are passed
    // over, without it each one is a problem.
    std::vector<std::string> PartialOrStrayFiles(bool bTemporariesAllowed) const;
    // Every photo stands complete at its target.
    std::vector<std::string> UncataloguedPhotos() const;

private:
    std::filesystem::path m_sourceRoot;
    std::filesystem::path m_outputFolder;
    std::vector<Photo> m_photos;
    // What may stand at each final name of the output tree.
    std::map<std::string, std::vector<FileVersion>> m_allowedAtTarget;
    std::vector<std::string> m_targetsWithOlderFiles;
};

} // namespace crash_test
