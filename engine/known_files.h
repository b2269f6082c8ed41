// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/file_identity.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

// Files a job knows by identity, so that another name of one of them (a hard link, another
// spelling on a case-insensitive file system) is known too. Some file systems give each
// spelling of a name an inode of its own (exFAT through FUSE does), so a file is also known
// by its folder and its name ignoring ASCII case.
class KnownFiles {
public:
    // The folder is left out when its identity could not be read.
    void Add(const platform::FileIdentity& file,
             const std::optional<platform::FileIdentity>& folder, std::u16string_view name);
    bool Contains(const platform::FileIdentity& file,
                  const std::optional<platform::FileIdentity>& folder,
                  std::u16string_view name) const;

private:
    struct NameInFolder {
        platform::FileIdentity folder;
        std::u16string foldedName;

        bool operator==(const NameInFolder&) const = default;
    };
    struct NameInFolderHash {
        std::size_t operator()(const NameInFolder& key) const noexcept;
    };

    static NameInFolder KeyOf(const platform::FileIdentity& folder, std::u16string_view name);

    std::unordered_set<platform::FileIdentity, platform::FileIdentityHash> m_setFiles;
    std::unordered_set<NameInFolder, NameInFolderHash> m_setNames;
};
