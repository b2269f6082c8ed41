// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/rule_keys.h"

#include "engine/catalogue_rule.h"
#include "engine/decimal_text.h"
#include "settings/settings_keys.h"

namespace settings {

// Stores the rule list as numbered keys of one INI section and reads it back. SaveRules drops the
// section and rebuilds it through WriteString with names from RuleKeyName; LoadRules takes the
// values in file order and does not look at the numbers.
std::u16string RuleKeyName(std::size_t index) {
    std::u16string name;
    AppendDecimal(name, static_cast<long long>(index), 3);
    return name;
}

StoredRules LoadRules(const IniProfile& profile) {
    StoredRules stored;
    std::vector<IniEntry> entries = profile.ReadSection(SECTION_CATALOGUE_RULES);
    // A section holding nothing but CurrentRule has an entry, so it gives an empty list, not the
    // defaults.
    if (entries.empty()) {
        stored.rules.assign(DEFAULT_CATALOGUE_RULES.begin(), DEFAULT_CATALOGUE_RULES.end());
        stored.currentRule = std::u16string(DEFAULT_CURRENT_RULE);
        return stored;
    }
    stored.rules.reserve(entries.size());
    for (IniEntry& entry : entries) {
        if (entry.key == KEY_CURRENT_RULE)
            stored.currentRule = std::move(entry.value);
        else
            stored.rules.push_back(std::move(entry.value));
    }
    return stored;
}

void SaveRules(IniProfile& profile, const std::vector<std::u16string>& listInOrder,
               const std::u16string& currentRule) {
    // Without this, a shorter list would leave the higher numbers of the old one behind.
    profile.DeleteSection(SECTION_CATALOGUE_RULES);
    bool newRule = true;
    for (std::size_t i = 0; i < listInOrder.size(); ++i) {
        if (!currentRule.empty() && currentRule == listInOrder[i])
            newRule = false;
        profile.WriteString(SECTION_CATALOGUE_RULES, RuleKeyName(i), listInOrder[i]);
    }
    if (currentRule.empty())
        return;
    // Three rules take 000 to 002, so the list's size, 3, is the next free number.
    if (newRule)
        profile.WriteString(SECTION_CATALOGUE_RULES, RuleKeyName(listInOrder.size()), currentRule);
    profile.WriteString(SECTION_CATALOGUE_RULES, KEY_CURRENT_RULE, currentRule);
}

} // namespace settings
