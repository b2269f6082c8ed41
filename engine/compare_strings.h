#pragma once

#include <string_view>

// Orders two texts with only the ASCII letters A-Z folded to a-z, unit by unit as unsigned
// numbers, a prefix first. Negative, zero or positive, as a sort callback returns.
int CompareStringsNoCase(std::u16string_view left, std::u16string_view right);
