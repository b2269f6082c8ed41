// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the window tests away from the settings file next to the test program: every test
// program gets a scratch file of its own in a temporary folder.
#include "tests/ui/support/settings_sandbox.h"

#include "settings/settings_location.h"
#include "tests/fixtures/temp_tree.h"

#include <gtest/gtest.h>
#include <memory>

namespace settings_sandbox {

namespace {

std::unique_ptr<fixtures::TempTree>& ScratchTree() {
    static std::unique_ptr<fixtures::TempTree> tree;
    return tree;
}

class ScratchSettingsEnvironment : public testing::Environment {
public:
    void SetUp() override {
        ScratchTree() = std::make_unique<fixtures::TempTree>();
        UseScratchSettings();
    }
    void TearDown() override {
        settings::SetSettingsFileOverride(u"");
        ScratchTree().reset();
    }
};

[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new ScratchSettingsEnvironment);

} // namespace

void UseScratchSettings() {
    settings::SetSettingsFileOverride(ScratchTree()->U16("Vellumtide.ini"));
}

} // namespace settings_sandbox
