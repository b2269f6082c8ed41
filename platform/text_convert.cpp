// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_convert.h"

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// A byte that is no part of valid UTF-8 stands as this plus the byte; only 0x80 to 0xFF
// occur, since every ASCII byte is valid.
constexpr char32_t kEscapeBase = 0xDC00;

bool IsEscapedByte(char32_t unit) {
    return unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF;
}

void AppendCodePoint(char32_t code, std::string& out) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

void AppendUtf16(char32_t code, std::u16string& out) {
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
    } else {
        code -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    }
}

struct LeadByte {
    int continuationCount; // -1: not a lead byte
    unsigned char secondLow;
    unsigned char secondHigh;
};

// The well-formed byte sequences of UTF-8: the lead byte fixes the length and the range of
// the second byte, which excludes overlong forms, surrogates and values past U+10FFFF.
LeadByte Classify(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF)
        return {1, 0x80, 0xBF};
    if (lead == 0xE0)
        return {2, 0xA0, 0xBF};
    if (lead == 0xED)
        return {2, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {2, 0x80, 0xBF};
    if (lead == 0xF0)
        return {3, 0x90, 0xBF};
    if (lead == 0xF4)
        return {3, 0x80, 0x8F};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {3, 0x80, 0xBF};
    return {-1, 0, 0};
}

// The length of the well-formed sequence at the start of the text with its code point, or 0
// when the first byte does not begin one.
std::size_t DecodeSequence(std::string_view text, char32_t& code) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    const LeadByte kind = Classify(lead);
    if (kind.continuationCount < 0 ||
        text.size() <= static_cast<std::size_t>(kind.continuationCount))
        return 0;
    code = lead & (0x3F >> kind.continuationCount);
    for (int k = 1; k <= kind.continuationCount; ++k) {
        const auto next = static_cast<unsigned char>(text[static_cast<std::size_t>(k)]);
        const unsigned char low = k == 1 ? kind.secondLow : 0x80;
        const unsigned char high = k == 1 ? kind.secondHigh : 0xBF;
        if (next < low || next > high)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    return static_cast<std::size_t>(kind.continuationCount) + 1;
}

void AppendEncodedUtf8(std::u16string_view text, bool restoreEscapedBytes, std::string& out) {
    // Most names and paths are ASCII throughout: that much is narrowed in one go.
    std::size_t asciiEnd = 0;
    while (asciiEnd < text.size() && text[asciiEnd] < 0x80)
        ++asciiEnd;
    const std::size_t start = out.size();
    if (asciiEnd < text.size())
        out.reserve(start + text.size() + (text.size() - asciiEnd) * 2);
    out.resize(start + asciiEnd);
    for (std::size_t i = 0; i < asciiEnd; ++i)
        out[start + i] = static_cast<char>(text[i]);
    for (std::size_t i = asciiEnd; i < text.size(); ++i) {
        const char32_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            AppendCodePoint(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00), out);
            ++i;
        } else if (restoreEscapedBytes && IsEscapedByte(unit)) {
            out.push_back(static_cast<char>(unit - kEscapeBase));
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendCodePoint(kReplacement, out);
        } else {
            AppendCodePoint(unit, out);
        }
    }
}

} // namespace

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    AppendEncodedUtf8(text, true, out);
    return out;
}

void AppendToUtf8(std::u16string_view text, std::string& out) {
    AppendEncodedUtf8(text, true, out);
}

std::string ToValidUtf8(std::u16string_view text) {
    std::string out;
    AppendEncodedUtf8(text, false, out);
    return out;
}

void AppendFromUtf8(std::string_view text, std::u16string& out) {
    out.reserve(out.size() + text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Most names are ASCII throughout: a run of it is widened in one go.
        std::size_t asciiEnd = i;
        while (asciiEnd < text.size() && static_cast<unsigned char>(text[asciiEnd]) < 0x80)
            ++asciiEnd;
        if (asciiEnd > i) {
            const std::size_t start = out.size();
            out.resize(start + (asciiEnd - i));
            for (std::size_t k = i; k < asciiEnd; ++k)
                out[start + (k - i)] = static_cast<char16_t>(static_cast<unsigned char>(text[k]));
            i = asciiEnd;
            continue;
        }
        const auto lead = static_cast<unsigned char>(text[i]);
        // A byte that begins no well-formed sequence is escaped on its own and decoding goes
        // on at the next byte, so each byte of a broken sequence is kept.
        char32_t code = 0;
        const std::size_t length = DecodeSequence(text.substr(i), code);
        if (length == 0) {
            out.push_back(static_cast<char16_t>(kEscapeBase + lead));
            ++i;
        } else {
            AppendUtf16(code, out);
            i += length;
        }
    }
}

std::u16string FromUtf8(std::string_view text) {
    std::u16string out;
    AppendFromUtf8(text, out);
    return out;
}

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        char32_t code = 0;
        const std::size_t length = DecodeSequence(text, code);
        if (length == 0)
            return false;
        text.remove_prefix(length);
    }
    return true;
}

} // namespace platform
