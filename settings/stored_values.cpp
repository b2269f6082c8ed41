// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/stored_values.h"

#include "engine/decimal_text.h"
#include "settings/settings_keys.h"

#include <limits>

namespace settings {

namespace {

// Any number is a place, 0 and negative ones too: only a missing or empty value reads as this.
constexpr int kNoPlace = std::numeric_limits<int>::min();

// The profile is written as text here, so both window savers pass their numbers through this.
// AppendDecimal adds to what the string holds, hence the fresh empty one for each call.
std::u16string DecimalText(int value) {
    std::u16string text;
    AppendDecimal(text, value);
    return text;
}

} // namespace

// The values fill LastUsedInputs by position, and all four are strings: a changed order here or in
// the struct would still compile and put texts in the wrong boxes.
LastUsedInputs LoadLastUsed(const IniProfile& profile) {
    return {profile.GetString(SECTION_LAST_USED, KEY_FIRST_FILE, u""),
            profile.GetString(SECTION_LAST_USED, KEY_LAST_FILE, u""),
            profile.GetString(SECTION_LAST_USED, KEY_FILE_MASK, DEFAULT_FILE_MASK),
            profile.GetString(SECTION_LAST_USED, KEY_OUTPUT, u"")};
}

void SaveLastUsed(IniProfile& profile, const LastUsedInputs& inputs) {
    profile.WriteString(SECTION_LAST_USED, KEY_FIRST_FILE, inputs.firstFile);
    profile.WriteString(SECTION_LAST_USED, KEY_LAST_FILE, inputs.lastFile);
    profile.WriteString(SECTION_LAST_USED, KEY_FILE_MASK, inputs.fileMask);
    profile.WriteString(SECTION_LAST_USED, KEY_OUTPUT, inputs.output);
}

std::optional<WindowSize> LoadWindowSize(const IniProfile& profile) {
    const WindowSize size{profile.GetInt(SECTION_WINDOW_SIZE, KEY_WIDTH, 0),
                          profile.GetInt(SECTION_WINDOW_SIZE, KEY_HEIGHT, 0)};
    // A missing key was read as 0 above, so one test covers both cases: a width of 800 with no
    // height stored gives no size.
    if (size.width == 0 || size.height == 0)
        return std::nullopt;
    return size;
}

void SaveWindowSize(IniProfile& profile, WindowSize size) {
    profile.WriteString(SECTION_WINDOW_SIZE, KEY_WIDTH, DecimalText(size.width));
    profile.WriteString(SECTION_WINDOW_SIZE, KEY_HEIGHT, DecimalText(size.height));
}

std::optional<WindowPlace> LoadWindowPlace(const IniProfile& profile) {
    const WindowPlace place{profile.GetInt(SECTION_WINDOW_SIZE, KEY_LEFT, kNoPlace),
                            profile.GetInt(SECTION_WINDOW_SIZE, KEY_TOP, kNoPlace)};
    // Zero can't mark a missing value here as it does for the size: left -8 and top 0 is a place
    // to return.
    if (place.left == kNoPlace || place.top == kNoPlace)
        return std::nullopt;
    return place;
}

void SaveWindowPlace(IniProfile& profile, WindowPlace place) {
    profile.WriteString(SECTION_WINDOW_SIZE, KEY_LEFT, DecimalText(place.left));
    profile.WriteString(SECTION_WINDOW_SIZE, KEY_TOP, DecimalText(place.top));
}

OperationOptions LoadOperation(const IniProfile& profile) {
    // Read ahead of the rest because keep both depends on it: with 1 stored for both, the result
    // has overwrite true and keepBoth false.
    const bool bOverwrite = profile.GetInt(SECTION_OPERATION, KEY_OVERWRITE, 0) == 1;
    // Four bools filled by position, in the order of the OperationOptions fields. A stored 2 for
    // copy or move is not 1, so it means move.
    return {profile.GetInt(SECTION_OPERATION, KEY_COPY_OR_MOVE, 1) == 1, bOverwrite,
            profile.GetInt(SECTION_OPERATION, KEY_DATE_TAKEN, 0) == 1,
            !bOverwrite && profile.GetInt(SECTION_OPERATION, KEY_KEEP_BOTH, 0) == 1};
}

void SaveOperation(IniProfile& profile, OperationOptions options) {
    // The 0 has to be written out for a move, since LoadOperation takes a missing key as copy.
    profile.WriteString(SECTION_OPERATION, KEY_COPY_OR_MOVE, options.copyFiles ? u"1" : u"0");
    profile.WriteString(SECTION_OPERATION, KEY_OVERWRITE, options.overwrite ? u"1" : u"0");
    profile.WriteString(SECTION_OPERATION, KEY_DATE_TAKEN, options.dateTaken ? u"1" : u"0");
    profile.WriteString(SECTION_OPERATION, KEY_KEEP_BOTH, options.keepBoth ? u"1" : u"0");
}

} // namespace settings
