// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/temp_name.h"

namespace platform {

namespace {

// Builds hidden temporary names and recognises them again, both from these constants, so the two
// must change together.
constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr std::size_t kRandomDigits = 16;
constexpr std::string_view kSuffix = ".tmp";

} // namespace

std::string TemporaryName(std::string_view stem) {
    std::string name = ".";
    name.append(stem);
    name.push_back('-');
    // Sixteen digits of four bits use up all 64 bits, lowest four first: bits ending in 0x2F start
    // the digits with "f2".
    std::uint64_t bits = TemporaryNameBits();
    for (std::size_t i = 0; i < kRandomDigits; ++i, bits >>= 4)
        name.push_back(kHexDigits[bits & 0xF]);
    name.append(kSuffix);
    return name;
}

bool IsTemporaryName(std::string_view name, std::string_view stem) {
    const std::size_t prefixLength = 1 + stem.size() + 1;
    // Comparing the length first keeps the indexing below inside the name; the stem "ab" needs 4 +
    // 16 + 4 = 24 characters.
    if (name.size() != prefixLength + kRandomDigits + kSuffix.size() || name[0] != '.' ||
        name.substr(1, stem.size()) != stem || name[prefixLength - 1] != '-' ||
        !name.ends_with(kSuffix))
        return false;
    const std::string_view digits = name.substr(prefixLength, kRandomDigits);
    return digits.find_first_not_of(kHexDigits) == std::string_view::npos;
}

} // namespace platform
