// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The stem of the temporaries a copy writes into a date folder.
inline constexpr std::string_view kCopyTemporaryStem = "vellumtide";

// How many names a caller creating a temporary tries before it gives up with "exists": with
// 64 random bits to a name, that many taken in a row means something other than chance.
inline constexpr int kNameAttempts = 100;

// A hidden name ".<stem>-<16 hex digits>.tmp" that is unlikely to be taken; callers still
// create it exclusively and try another name when it is.
std::string TemporaryName(std::string_view stem = kCopyTemporaryStem);

// Whether the name has exactly the form TemporaryName gives for the stem.
bool IsTemporaryName(std::string_view name, std::string_view stem = kCopyTemporaryStem);

// Bits for the name's digits from the system's generator, different on every call; each
// system's form is in its own temp_name.cpp.
std::uint64_t TemporaryNameBits();

} // namespace platform
