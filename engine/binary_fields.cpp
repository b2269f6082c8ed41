// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/binary_fields.h"

// Decodes stored numbers by shifts and masks, whatever the host's byte order.
std::uint64_t ReadLittleEndian(const unsigned char* bytes, std::size_t count) {
    std::uint64_t value = 0;
    // Highest byte first: 0x34 0x12 gives 0x12, then 0x1234.
    for (std::size_t i = count; i > 0; --i)
        value = (value << 8) | bytes[i - 1];
    return value;
}

int BcdValue(unsigned char byte) {
    const int tens = byte >> 4;
    const int units = byte & 0x0F;
    return tens > 9 || units > 9 ? -1 : tens * 10 + units;
}
