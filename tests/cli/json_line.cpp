// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/json_line.h"

#include "platform/text_convert.h"

namespace cli_test {

namespace {

// Reads one flat JSON object from a line by recursive descent, with m_at as the one position that
// all methods share and move forward. Object drives the reading, taking each key through String
// and each value through Value, which picks a word, a string or a whole number. A failure anywhere
// ends the parse with no object, so a position left halfway by a failed method is never used
// again.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : m_text(text) {}

    std::optional<JsonObject> Object() {
        JsonObject object;
        if (!Take('{'))
            return std::nullopt;
        if (Take('}'))
            return AtEnd() ? std::optional(object) : std::nullopt;
        // A comma must be followed by another key, so {"a":1,} fails when String finds no quote.
        do {
            std::optional<std::string> key = String();
            if (!key || !Take(':'))
                return std::nullopt;
            JsonValue value;
            // emplace refuses a key already present, so a repeated key fails the whole line
            // instead of one value hiding the other.
            if (!Value(value) || !object.emplace(std::move(*key), std::move(value)).second)
                return std::nullopt;
        } while (Take(','));
        if (!Take('}') || !AtEnd())
            return std::nullopt;
        return object;
    }

private:
    // Line breaks aren't blanks here, so an object spread over several lines is rejected.
    void SkipBlanks() {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t'))
            ++m_at;
    }

    // On a mismatch the character stays unread, though blanks before it are gone, so the caller
    // can try something else.
    bool Take(char c) {
        SkipBlanks();
        if (m_at >= m_text.size() || m_text[m_at] != c)
            return false;
        ++m_at;
        return true;
    }

    bool TakeWord(std::string_view word) {
        SkipBlanks();
        // Near the end substr returns a shorter piece, which simply doesn't match. Letters after
        // the word aren't checked here: in "nullx" the "x" remains and Object rejects it as
        // neither a comma nor a brace.
        if (m_text.substr(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }

    bool AtEnd() {
        SkipBlanks();
        return m_at == m_text.size();
    }

    // Out parameters, not an optional variant, which GCC's flow analysis misreads.
    bool Value(JsonValue& value) {
        SkipBlanks();
        if (TakeWord("null")) {
            value = nullptr;
            return true;
        }
        if (TakeWord("true")) {
            value = true;
            return true;
        }
        if (TakeWord("false")) {
            value = false;
            return true;
        }
        if (m_at < m_text.size() && m_text[m_at] == '"') {
            std::optional<std::string> text = String();
            if (text)
                value = std::move(*text);
            return text.has_value();
        }
        // Whatever is left must be a number, so nested objects and arrays fail here for want of a
        // digit.
        return Number(value);
    }

    // Takes an optional minus and digits: "-" and "01" fail, "0" passes. Of "1.5" it takes the 1,
    // and Object then fails on the point.
    bool Number(JsonValue& value) {
        const std::size_t start = m_at;
        if (m_at < m_text.size() && m_text[m_at] == '-')
            ++m_at;
        const std::size_t digits = m_at;
        while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9')
            ++m_at;
        // No leading zeros, as JSON has it; the program writes no fractions.
        if (m_at == digits || (m_text[digits] == '0' && m_at - digits > 1))
            return false;
        value = std::stoll(std::string(m_text.substr(start, m_at - start)));
        return true;
    }

    std::optional<char16_t> HexUnit() {
        // Checked once for all four digits, so the loop can read without further bounds tests.
        if (m_at + 4 > m_text.size())
            return std::nullopt;
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_text[m_at++];
            unsigned digit = 0;
            if (c >= '0' && c <= '9')
                digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<unsigned>(c - 'A' + 10);
            else
                return std::nullopt;
            // Each digit shifts the earlier ones up by four bits: "00e9" runs through 0, 0, 14 and
            // 14 * 16 + 9 = 233.
            value = value * 16 + digit;
        }
        return static_cast<char16_t>(value);
    }

    // The string's text gathers as UTF-16, so that an escaped lone surrogate turns back into
    // the byte it stands for.
    std::optional<std::string> String() {
        if (!Take('"'))
            return std::nullopt;
        std::u16string text;
        std::size_t rawStart = m_at;
        // Converts the unescaped bytes from rawStart up to m_at, so it has to run before m_at
        // passes the quote or backslash that ends them.
        const auto flushRaw = [&] {
            const std::string_view raw = m_text.substr(rawStart, m_at - rawStart);
            if (!platform::IsValidUtf8(raw))
                return false;
            text.append(platform::FromUtf8(raw));
            return true;
        };
        while (m_at < m_text.size()) {
            const char c = m_text[m_at];
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
            // and look like control characters.
            if (static_cast<unsigned char>(c) < 0x20)
                return std::nullopt;
            if (c == '"') {
                if (!flushRaw())
                    return std::nullopt;
                ++m_at;
                return platform::ToUtf8(text);
            }
            if (c != '\\') {
                ++m_at;
                continue;
            }
            // A backslash as the last character has nothing to escape, so the string fails.
            if (!flushRaw() || ++m_at >= m_text.size())
                return std::nullopt;
            const char escaped = m_text[m_at++];
            // The two strings run in parallel: "n" is at index 5 in the first, and the line feed
            // is at index 5 in the second.
            const std::string_view simple = "\"\\/bfnrt";
            const std::u16string_view meant = u"\"\\/\b\f\n\r\t";
            if (const std::size_t which = simple.find(escaped); which != std::string_view::npos) {
                text.push_back(meant[which]);
            } else if (escaped == 'u') {
                const std::optional<char16_t> unit = HexUnit();
                if (!unit)
                    return std::nullopt;
                text.push_back(*unit);
            } else {
                return std::nullopt;
            }
            // The next raw run starts after the escape, so its source characters aren't copied
            // too.
            rawStart = m_at;
        }
        // The text ran out before a closing quote.
        return std::nullopt;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

} // namespace

std::optional<JsonObject> ParseJsonLine(std::string_view line) {
    return JsonReader(line).Object();
}

} // namespace cli_test
