// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/ini_profile.h"

#include <optional>
#include <string>

namespace settings {

// The texts of the four input boxes.
struct LastUsedInputs {
    std::u16string firstFile;
    std::u16string lastFile;
    std::u16string fileMask;
    std::u16string output;
};

struct WindowSize {
    int width = 0;
    int height = 0;
};

// Where the window's outer rectangle starts, in screen pixels.
struct WindowPlace {
    int left = 0;
    int top = 0;
    bool operator==(const WindowPlace&) const = default;
};

struct OperationOptions {
    bool copyFiles = true;
    bool overwrite = false;
    bool dateTaken = false;
    bool keepBoth = false;
};

// As stored, before the run is moved on (see ContinueFromLastFile).
LastUsedInputs LoadLastUsed(const IniProfile& profile);
void SaveLastUsed(IniProfile& profile, const LastUsedInputs& inputs);

// A size only when both width and height are stored and not 0.
std::optional<WindowSize> LoadWindowSize(const IniProfile& profile);
void SaveWindowSize(IniProfile& profile, WindowSize size);
// A place only when both left and top are stored; a value that is no number reads as 0.
std::optional<WindowPlace> LoadWindowPlace(const IniProfile& profile);
void SaveWindowPlace(IniProfile& profile, WindowPlace place);

// Copy only for a stored 1 (or nothing stored); overwrite, date taken and keep both only for a
// stored 1, keep both only without overwrite, which excludes it (and is the older option).
OperationOptions LoadOperation(const IniProfile& profile);
void SaveOperation(IniProfile& profile, OperationOptions options);

} // namespace settings
