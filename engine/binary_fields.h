// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

// Numbers as the container formats of clips store them.

// The unsigned little-endian number in the count of bytes, at most 8.
std::uint64_t ReadLittleEndian(const unsigned char* bytes, std::size_t count);

// The two decimal digits of a binary-coded decimal byte, tens in the high half; -1 when either
// half is no digit, as in the 0xFF of a field never set.
int BcdValue(unsigned char byte);
