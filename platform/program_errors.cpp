// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_errors.h"

#include "platform/last_error.h"
#include "platform/translated_text.h"

namespace platform {

// Bit 29 marks codes defined by an application on Windows, and lies far beyond errno's range
// here, so these never meet a system code on either system.
const int kErrorSourceChanged = 0x20000001;
const int kErrorSourceReplaced = 0x20000002;
const int kErrorTargetIsSource = 0x20000003;
const int kErrorNotARegularFile = 0x20000004;
const int kErrorNoFreeName = 0x20000005;

std::u16string ProgramErrorMessage(int code) {
    if (code == kErrorSourceChanged)
        return TranslateText(
            "Platform",
            "The source file changed while it was being copied; the copy was discarded");
    if (code == kErrorSourceReplaced)
        return TranslateText(
            "Platform",
            "The source file was replaced by another while it was being moved; both were kept");
    if (code == kErrorTargetIsSource)
        return TranslateText("Platform",
                             "The target is a source file of this job and was not replaced");
    if (code == kErrorNotARegularFile)
        return TranslateText(
            "Platform",
            "The source is not a regular file (a link, pipe or device) and was left alone");
    if (code == kErrorNoFreeName)
        return TranslateText(
            "Platform",
            "Every numbered name for the file is taken by another file; it was left alone");
    return {};
}

} // namespace platform
