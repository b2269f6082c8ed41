// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// The settings file's name, sections and keys, and the values used when a key is missing.
inline constexpr std::u16string_view SETTINGS_FILE_NAME = u"Vellumtide.ini";
// The program's folder in the user's configuration folder, for the settings file when the
// program's own folder cannot be written.
inline constexpr std::u16string_view SETTINGS_FOLDER_NAME = u"Vellumtide";

inline constexpr std::u16string_view SECTION_LAST_USED = u"LastUsed";
inline constexpr std::u16string_view KEY_FIRST_FILE = u"FirstFile";
inline constexpr std::u16string_view KEY_LAST_FILE = u"LastFile";
inline constexpr std::u16string_view KEY_FILE_MASK = u"FileMask";
inline constexpr std::u16string_view KEY_OUTPUT = u"Output";
inline constexpr std::u16string_view DEFAULT_FILE_MASK = u"*.jpg,*.mov";

inline constexpr std::u16string_view SECTION_CATALOGUE_RULES = u"CatalogueRules";
inline constexpr std::u16string_view KEY_CURRENT_RULE = u"CurrentRule";

inline constexpr std::u16string_view SECTION_WINDOW_SIZE = u"WindowSize";
inline constexpr std::u16string_view KEY_WIDTH = u"Width";
inline constexpr std::u16string_view KEY_HEIGHT = u"Height";
inline constexpr std::u16string_view KEY_LEFT = u"Left";
inline constexpr std::u16string_view KEY_TOP = u"Top";

inline constexpr std::u16string_view SECTION_OPERATION = u"Operation";
inline constexpr std::u16string_view KEY_COPY_OR_MOVE = u"CopyOrMove";
inline constexpr std::u16string_view KEY_OVERWRITE = u"Overwrite";
inline constexpr std::u16string_view KEY_DATE_TAKEN = u"DateTaken";
inline constexpr std::u16string_view KEY_KEEP_BOTH = u"KeepBoth";
