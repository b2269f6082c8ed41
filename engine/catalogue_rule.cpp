// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/catalogue_rule.h"

#include <utility>

namespace {

// The search resumes after each match in the old text, so "%" can become "%%" without end; an
// empty from would never advance.
void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
    std::u16string result;
    result.reserve(text.size() + text.size() / 2);
    std::size_t start = 0;
    for (std::size_t found = text.find(from); found != std::u16string::npos;
         found = text.find(from, start)) {
        result.append(text, start, found - start);
        result.append(to);
        start = found + from.size();
    }
    result.append(text, start, std::u16string::npos);
    text = std::move(result);
}

} // namespace

bool ConvertCatalogueRule(std::u16string& rule) {
    // Percent signs are escaped before any conversion is written, and YYYY goes before YY.
    ReplaceAll(rule, u"%", u"%%");
    // YYYYMM becomes %YMM here and %Y%m below; YY first would give %y%yMM.
    ReplaceAll(rule, u"YYYY", u"%Y");
    ReplaceAll(rule, u"YY", u"%y");
    ReplaceAll(rule, u"MM", u"%m");
    ReplaceAll(rule, u"DD", u"%d");
    // A backslash is not among them, so a rule can nest folders.
    return rule.find_first_of(INVALID_RULE_CHARS) == std::u16string::npos;
}
