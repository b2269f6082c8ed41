/*
 * Hands the comparison to CompareFolded, which folds with ToLowerAscii.
 */
#include "engine/compare_strings.h"

#include "engine/ascii_case.h"

int CompareStringsNoCase(std::u16string_view left, std::u16string_view right) {
    return CompareFolded(left, right, platform::ToLowerAscii);
}
