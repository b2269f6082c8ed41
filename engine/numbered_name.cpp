// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/numbered_name.h"

#include "engine/decimal_text.h"

// Assembles the name around one split point.
std::u16string NumberedName(std::u16string_view fileName, int number) {
    std::size_t dot = fileName.rfind(u'.');
    // Splitting at the end leaves the last append empty: .nomedia with 2 gives .nomedia-2.
    if (dot == std::u16string_view::npos || dot == 0)
        dot = fileName.size();
    std::u16string name(fileName.substr(0, dot));
    name.push_back(u'-');
    AppendDecimal(name, number);
    name.append(fileName.substr(dot));
    return name;
}
