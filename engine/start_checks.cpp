// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/start_checks.h"

#include "engine/catalogue_rule.h"
#include "platform/path_text.h"
#include "platform/translated_text.h"

// Tests the three inputs in a fixed order and returns at the first failure, so one message names
// one input. Missing inputs come first, then the rule's conversion, then the form of the folder
// path. datePattern is written once all three inputs are non-empty and stays written when a later
// check fails, so its content counts only when the result is nullopt.
std::optional<StartCheckFailure> CheckStartInputs(std::u16string_view firstFile,
                                                  std::u16string_view outputFolder,
                                                  std::u16string_view rule,
                                                  std::u16string& datePattern) {
    if (firstFile.empty())
        return StartCheckFailure{
            StartInput::FirstFile,
            platform::TranslateText("Engine", "Please specify the first file")};
    if (outputFolder.empty())
        return StartCheckFailure{
            StartInput::OutputFolder,
            platform::TranslateText("Engine", "Please specify the output folder")};
    if (rule.empty()) {
        return StartCheckFailure{
            StartInput::CatalogueRule,
            platform::TranslateText("Engine", "Please specify the catalogue rule.\n"
                                              "Use YY, YYYY, MM, DD for date components")};
    }
    // The conversion works in place on its argument, and rule is only a view, so it runs on this
    // copy.
    datePattern = rule;
    if (!ConvertCatalogueRule(datePattern)) {
        return StartCheckFailure{
            StartInput::CatalogueRule,
            platform::FillText(
                platform::TranslateText(
                    "Engine", "Please remove invalid characters %1 from the catalogue rule"),
                {INVALID_RULE_CHARS})};
    }
    // The job refuses a folder that is not a full path for every one of its files: say it once,
    // before it starts.
    if (!platform::IsFullyQualified(outputFolder)) {
        return StartCheckFailure{
            StartInput::OutputFolder,
            platform::TranslateText("Engine", "Please specify the output folder as a full path")};
    }
    return std::nullopt;
}
