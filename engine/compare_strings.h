#pragma once

#include <string>
#include <string_view>

// Orders two texts with only the ASCII letters A-Z folded to a-z, unit by unit as unsigned
// numbers, a prefix first. Negative, zero or positive, as a sort callback returns.
int CompareStringsNoCase(std::u16string_view left, std::u16string_view right);

// The text with A-Z folded to a-z. Folded texts compared unit by unit are in the order of
// CompareStringsNoCase, so a sort can fold each text once instead of in every comparison.
std::u16string FoldCase(std::u16string_view text);
