// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/ini_profile.h"
#include "tests/fixtures/temp_tree.h"

#include <string>
#include <string_view>

namespace settings_tests {

// A profile over "test.ini" in a temporary folder, loaded from the given file content.
class IniFile {
public:
    explicit IniFile(std::string_view content) {
        m_tree.AddFile("test.ini", content, 0);
        m_profile = settings::IniProfile::Load(Path());
    }
    IniFile() : m_profile(settings::IniProfile::Load(Path())) {}

    std::u16string Path() const { return m_tree.U16("test.ini"); }
    settings::IniProfile& Profile() { return m_profile; }
    std::string OnDisk() const { return m_tree.Read("test.ini"); }
    const fixtures::TempTree& Tree() const { return m_tree; }
    settings::IniProfile Reloaded() const { return settings::IniProfile::Load(Path()); }

private:
    fixtures::TempTree m_tree;
    settings::IniProfile m_profile;
};

} // namespace settings_tests
