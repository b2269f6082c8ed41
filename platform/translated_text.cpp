// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/translated_text.h"

#include "platform/text_convert.h"

#include <atomic>
#include <cstddef>

namespace platform {

namespace {

// Keeps one translator for the whole process, which TranslateText calls when it is set, and fills
// numbered places in a pattern separately.
std::atomic<TextTranslator> g_translator{nullptr};

} // namespace

void SetTextTranslator(TextTranslator translator) {
    g_translator.store(translator, std::memory_order_release);
}

std::u16string TranslateText(const char* context, const char* english) {
    // Loaded once into a local, so that a translator cleared by another thread between the test
    // and the call cannot leave a null pointer to call.
    if (const TextTranslator translator = g_translator.load(std::memory_order_acquire))
        return translator(context, english);
    return FromUtf8(english);
}

std::u16string FillText(std::u16string_view pattern,
                        std::initializer_list<std::u16string_view> arguments) {
    std::u16string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'%' && i + 1 < pattern.size() && pattern[i + 1] >= u'1' &&
            pattern[i + 1] <= u'9') {
            const auto number = static_cast<std::size_t>(pattern[i + 1] - u'1');
            // Given two arguments, %3 fails here and is copied as it stands. Only one digit
            // counts, so %12 is the first argument followed by "2".
            if (number < arguments.size()) {
                text.append(arguments.begin()[number]);
                ++i;
                continue;
            }
        }
        text.push_back(pattern[i]);
    }
    return text;
}

} // namespace platform
