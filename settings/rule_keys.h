// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/ini_profile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace settings {

struct StoredRules {
    std::vector<std::u16string> rules;         // in file order, duplicates and empty texts kept
    std::optional<std::u16string> currentRule; // none: the rule box keeps its text
};

// The key of the rule at that position: "000", "001", ... and more digits past 999.
std::u16string RuleKeyName(std::size_t index);

// Every key of the rules section other than CurrentRule adds its value, whatever its name.
// A section without keys gives the default rules and the default current rule.
StoredRules LoadRules(const IniProfile& profile);

// Writes the rules section anew: the list renumbered from 000, then the current rule as the
// next number when no entry equals it exactly, then as CurrentRule; an empty current rule is
// not written.
void SaveRules(IniProfile& profile, const std::vector<std::u16string>& listInOrder,
               const std::u16string& currentRule);

} // namespace settings
