// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The name a file is kept under beside another of its name: the number after a dash before the
// last extension, IMG_0001.JPG as IMG_0001-1.JPG; a name without one (a leading dot starts none)
// takes it at the end.
std::u16string NumberedName(std::u16string_view fileName, int number);
