// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

// The one list of the kinds of photo and clip whose date taken the reader looks for, by the
// extensions their files carry. The reader itself tells a file's kind by its content; the list
// is for what goes by names, such as telling a main file from the files that go with it.

// The extensions, upper case, without their dot.
std::span<const std::u16string_view> DateTakenExtensions();

// Whether the file name ends in a dot and one of the extensions, in any case.
bool IsDateTakenKind(std::u16string_view fileName);
