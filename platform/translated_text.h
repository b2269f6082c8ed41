// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The texts the layers without a window show a person, in the window's language where the
// window installs a translator, in English otherwise (the command line). Every such text is
// written as TranslateText("Layer", "English text") with literal arguments: the catalogue's
// tool reads them from the sources by that name, and the English is the key.
namespace platform {

// The text in the chosen language, given the layer's context and the English text, both as the
// literals of the call.
using TextTranslator = std::u16string (*)(const char* context, const char* english);

// Installed before any job starts; nullptr goes back to English. The translator is called from
// the job's worker too, so it must be safe on any thread.
void SetTextTranslator(TextTranslator translator);

// The English text, or what the installed translator makes of it.
std::u16string TranslateText(const char* context, const char* english);

// The pattern with %1 to %9 replaced by the arguments of those numbers, so that a translation
// may put them in its own order; any other % stays as it is.
std::u16string FillText(std::u16string_view pattern,
                        std::initializer_list<std::u16string_view> arguments);

} // namespace platform
