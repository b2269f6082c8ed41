// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/known_files.h"

#include "platform/ascii_case.h"

#include <functional>

// Remembers each file under two keys, its identity and its folder with the folded name; a match on
// either is enough. Add and Contains both build the second key through KeyOf, so stored and
// looked-up names are folded alike.
std::size_t KnownFiles::NameInFolderHash::operator()(const NameInFolder& key) const noexcept {
    return platform::FileIdentityHash{}(key.folder) ^ std::hash<std::u16string>{}(key.foldedName);
}

KnownFiles::NameInFolder KnownFiles::KeyOf(const platform::FileIdentity& folder,
                                           std::u16string_view name) {
    NameInFolder key{folder, std::u16string(name)};
    // The hash and the comparison see only the folded form, so IMG_1.JPG and img_1.jpg share one
    // key.
    for (char16_t& unit : key.foldedName)
        unit = platform::ToLowerAscii(unit);
    return key;
}

void KnownFiles::Add(const platform::FileIdentity& file,
                     const std::optional<platform::FileIdentity>& folder,
                     std::u16string_view name) {
    m_setFiles.insert(file);
    if (folder)
        m_setNames.insert(KeyOf(*folder, name));
}

bool KnownFiles::Contains(const platform::FileIdentity& file,
                          const std::optional<platform::FileIdentity>& folder,
                          std::u16string_view name) const {
    return m_setFiles.contains(file) || (folder && m_setNames.contains(KeyOf(*folder, name)));
}
