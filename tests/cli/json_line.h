// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace cli_test {

// A value of the program's JSON lines: null, true or false, a whole number or a string. A
// string comes back as the name's bytes: \udc80 to \udcff are the bytes 0x80 to 0xff that are
// not UTF-8, as the program writes them.
using JsonValue = std::variant<std::nullptr_t, bool, long long, std::string>;
using JsonObject = std::map<std::string, JsonValue>;

// Reads one line as a flat JSON object, strictly: nothing before or after it but blanks, every
// string well formed with no raw control character, no key twice. None for anything else.
std::optional<JsonObject> ParseJsonLine(std::string_view line);

} // namespace cli_test
