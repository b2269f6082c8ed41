#include "settings/rule_keys.h"

#include "engine/catalogue_rule.h"
#include "engine/decimal_text.h"
#include "settings/settings_keys.h"

namespace settings {

namespace {

constexpr std::size_t kFirstListingSize = 100;

// A listing that filled the buffer may have been cut, so it is read again with more room.
// The room doubles, so that a list of many rules takes a few reads, not one per hundred
// characters.
IniKeyList ListRuleKeys(const IniProfile& profile) {
    std::size_t size = kFirstListingSize;
    IniKeyList list = profile.ListKeys(SECTION_CATALOGUE_RULES, size);
    while (list.count == size - 2) {
        size *= 2;
        list = profile.ListKeys(SECTION_CATALOGUE_RULES, size);
    }
    return list;
}

} // namespace

std::u16string RuleKeyName(std::size_t index) {
    std::u16string name;
    AppendDecimal(name, static_cast<long long>(index), 3);
    return name;
}

StoredRules LoadRules(const IniProfile& profile) {
    StoredRules stored;
    const IniKeyList list = ListRuleKeys(profile);
    if (list.count == 0) {
        stored.rules.assign(DEFAULT_CATALOGUE_RULES.begin(), DEFAULT_CATALOGUE_RULES.end());
        stored.currentRule = std::u16string(DEFAULT_CURRENT_RULE);
        return stored;
    }
    for (const std::u16string& key : SplitKeyList(list)) {
        std::u16string value = profile.GetString(SECTION_CATALOGUE_RULES, key, u"");
        if (key == KEY_CURRENT_RULE)
            stored.currentRule = std::move(value);
        else
            stored.rules.push_back(std::move(value));
    }
    return stored;
}

void SaveRules(IniProfile& profile, const std::vector<std::u16string>& listInOrder,
               const std::u16string& currentRule) {
    profile.DeleteSection(SECTION_CATALOGUE_RULES);
    bool newRule = true;
    for (std::size_t i = 0; i < listInOrder.size(); ++i) {
        if (!currentRule.empty() && currentRule == listInOrder[i])
            newRule = false;
        profile.WriteString(SECTION_CATALOGUE_RULES, RuleKeyName(i), listInOrder[i]);
    }
    if (currentRule.empty())
        return;
    if (newRule)
        profile.WriteString(SECTION_CATALOGUE_RULES, RuleKeyName(listInOrder.size()), currentRule);
    profile.WriteString(SECTION_CATALOGUE_RULES, KEY_CURRENT_RULE, currentRule);
}

} // namespace settings
