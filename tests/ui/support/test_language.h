// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/ui/support/window_controls.h"

#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui_support {

// The languages every window test of texts runs in: English, which needs no catalogue, and
// each language the program has a catalogue for.
std::vector<QString> TestLanguages();

// A test's name for its language.
inline std::string LanguageName(const testing::TestParamInfo<QString>& info) {
    return info.param.toStdString();
}

// The window's texts in the language while it lives; English again after.
class ScopedLanguage {
public:
    explicit ScopedLanguage(const QString& language);
    ~ScopedLanguage();
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

    // Whether the language is now the window's: English always is.
    bool IsInstalled() const { return m_bInstalled; }

private:
    bool m_bInstalled = false;
};

} // namespace ui_support
