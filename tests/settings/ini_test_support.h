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
        m_tree.addFile("test.ini", content, 0);
        m_profile = settings::IniProfile::Load(path());
    }
    IniFile() : m_profile(settings::IniProfile::Load(path())) {}

    std::u16string path() const { return m_tree.u16("test.ini"); }
    settings::IniProfile& profile() { return m_profile; }
    std::string onDisk() const { return m_tree.read("test.ini"); }
    const fixtures::TempTree& tree() const { return m_tree; }
    settings::IniProfile reloaded() const { return settings::IniProfile::Load(path()); }

private:
    fixtures::TempTree m_tree;
    settings::IniProfile m_profile;
};

} // namespace settings_tests
