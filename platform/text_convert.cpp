#include "platform/text_convert.h"

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(char32_t code, std::string& out) {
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

} // namespace

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00), out);
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(kReplacement, out);
        } else {
            AppendUtf8(unit, out);
        }
    }
    return out;
}

void AppendFromUtf8(std::string_view text, std::u16string& out) {
    out.reserve(out.size() + text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<char16_t>(lead));
            ++i;
            continue;
        }
        const LeadByte kind = Classify(lead);
        ++i;
        if (kind.continuationCount < 0) {
            AppendUtf16(kReplacement, out);
            continue;
        }
        // A broken sequence becomes one U+FFFD and decoding resumes at the offending byte.
        char32_t code = lead & (0x3F >> kind.continuationCount);
        bool complete = true;
        for (int k = 0; k < kind.continuationCount; ++k) {
            const unsigned char low = k == 0 ? kind.secondLow : 0x80;
            const unsigned char high = k == 0 ? kind.secondHigh : 0xBF;
            if (i >= text.size() || static_cast<unsigned char>(text[i]) < low ||
                static_cast<unsigned char>(text[i]) > high) {
                complete = false;
                break;
            }
            code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
            ++i;
        }
        AppendUtf16(complete ? code : kReplacement, out);
    }
}

std::u16string FromUtf8(std::string_view text) {
    std::u16string out;
    AppendFromUtf8(text, out);
    return out;
}

} // namespace platform
