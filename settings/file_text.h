// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace settings {

// The settings file's text, strictly valid UTF-8 (platform::ToValidUtf8 and FromUtf8), with a
// short way for ASCII, of which a settings file is nearly all made.
bool IsAscii(std::string_view bytes);
std::string ToFileText(std::u16string_view text);
void AppendFromFileText(std::string_view bytes, std::u16string& out);
std::u16string FromFileText(std::string_view bytes);

} // namespace settings
