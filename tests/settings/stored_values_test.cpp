// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini_test_support.h"
#include "settings/rule_keys.h"
#include "settings/stored_values.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using namespace settings;
using settings_tests::IniFile;

// Checks how settings are read from and written to an INI profile, and what missing or malformed
// values turn into. A test builds an IniFile from a text or from nothing, then calls the Load and
// Save functions on its profile. Where the file's bytes or a fresh read matter, it calls the
// profile's own Save first, then looks at OnDisk or Reloaded.
TEST(StoredValues, NoFileGivesTheDefaults) {
    IniFile file;
    const LastUsedInputs inputs = LoadLastUsed(file.Profile());
    EXPECT_EQ(inputs.firstFile, u"");
    EXPECT_EQ(inputs.lastFile, u"");
    EXPECT_EQ(inputs.fileMask, u"*.jpg,*.mov");
    EXPECT_EQ(inputs.output, u"");
    // There is no default size: nullopt lets the caller tell a missing size from a stored one.
    EXPECT_EQ(LoadWindowSize(file.Profile()), std::nullopt);
    const OperationOptions options = LoadOperation(file.Profile());
    EXPECT_TRUE(options.copyFiles);
    EXPECT_FALSE(options.overwrite);
    EXPECT_FALSE(options.dateTaken);
    EXPECT_FALSE(options.keepBoth);
}

TEST(StoredValues, HandWrittenValues) {
    // Values as a person may type them: the quotes around the mask are dropped, 690px reads as
    // 690, and CopyOrMove=2 does not count as copy although it is not 0.
    IniFile file("[LastUsed]\nFileMask=\"*.jpg,*.mov\"\nOutput=\n"
                 "[WindowSize]\nWidth=412\nHeight=690px\n"
                 "[Operation]\nCopyOrMove=2\nOverwrite=1\nDateTaken=1\n");
    EXPECT_EQ(LoadLastUsed(file.Profile()).fileMask, u"*.jpg,*.mov");
    const std::optional<WindowSize> size = LoadWindowSize(file.Profile());
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 412);
    EXPECT_EQ(size->height, 690);
    const OperationOptions options = LoadOperation(file.Profile());
    EXPECT_FALSE(options.copyFiles);
    EXPECT_TRUE(options.overwrite);
    EXPECT_TRUE(options.dateTaken);
}

TEST(StoredValues, ASizeNeedsBothSides) {
    // One bad side voids the whole size: here a missing height, a height of 0 and a width that is
    // no number.
    for (const char* content : {"[WindowSize]\nWidth=412\n", "[WindowSize]\nWidth=412\nHeight=0\n",
                                "[WindowSize]\nWidth=wide\nHeight=690\n"}) {
        IniFile file(content);
        EXPECT_EQ(LoadWindowSize(file.Profile()), std::nullopt) << content;
    }
}

TEST(StoredValues, APlaceNeedsBothSidesAndMayLieLeftOfOrAboveTheScreen) {
    // A place takes 0 and negative numbers. A missing or empty side voids it, but the text in
    // Left=left reads as 0 and gives {0, 7}, where a size would be refused.
    const struct {
        const char* content;
        std::optional<WindowPlace> place;
    } cases[] = {
        {"[WindowSize]\nLeft=-40\nTop=0\n", WindowPlace{-40, 0}},
        {"[WindowSize]\nLeft=12\n", std::nullopt},
        {"[WindowSize]\nLeft=12\nTop=\n", std::nullopt},
        {"[WindowSize]\nLeft=left\nTop=7\n", WindowPlace{0, 7}},
    };
    for (const auto& tested : cases) {
        IniFile file(tested.content);
        EXPECT_EQ(LoadWindowPlace(file.Profile()), tested.place) << tested.content;
    }
    IniFile file;
    SaveWindowPlace(file.Profile(), {-3, 25});
    EXPECT_EQ(LoadWindowPlace(file.Profile()), (WindowPlace{-3, 25}));
}

TEST(StoredValues, AFirstSaveWritesTheSectionsInOrderAndReadsBack) {
    IniFile file;
    IniProfile& profile = file.Profile();
    // The members go in the order first file, last file, mask, output.
    SaveLastUsed(profile, {u"/p/Day1/IMG_0002.JPG", u"", u"*.jpg,*.mov", u"/archive"});
    // The current rule is not in the list passed here, so it is stored as a further entry, 001, as
    // well as under CurrentRule.
    SaveRules(profile, {u"YYYY"}, u"YYYY\\MM");
    // A negative height is written and read back unchanged: a size is refused for a 0, not for a
    // minus sign.
    SaveWindowSize(profile, {412, -690});
    // The fourth member is left out, and the file gets KeepBoth=0 for it.
    SaveOperation(profile, {false, true, false});
    ASSERT_TRUE(profile.Save());
    EXPECT_EQ(file.OnDisk(), "[LastUsed]\nFirstFile=/p/Day1/IMG_0002.JPG\nLastFile=\n"
                             "FileMask=*.jpg,*.mov\nOutput=/archive\n"
                             "[CatalogueRules]\n000=YYYY\n001=YYYY\\MM\nCurrentRule=YYYY\\MM\n"
                             "[WindowSize]\nWidth=412\nHeight=-690\n"
                             "[Operation]\nCopyOrMove=0\nOverwrite=1\nDateTaken=0\nKeepBoth=0\n");
    const IniProfile reloaded = file.Reloaded();
    EXPECT_EQ(LoadLastUsed(reloaded).output, u"/archive");
    EXPECT_EQ(LoadWindowSize(reloaded)->height, -690);
    EXPECT_FALSE(LoadOperation(reloaded).copyFiles);
    EXPECT_TRUE(LoadOperation(reloaded).overwrite);
    EXPECT_FALSE(LoadOperation(reloaded).dateTaken);
}

// One row of the table below. The test puts the [Operation] header in front, so the text holds key
// lines alone.
struct KeepBothCase {
    const char* name;
    const char* operation; // the lines of [Operation]
    bool bKeepBoth;
};

// gtest finds this overload by the argument's type and prints the case's name in a failure instead
// of the struct's bytes.
void PrintTo(const KeepBothCase& c, std::ostream* out) {
    *out << c.name;
}

// Only a value of 1 turns the setting on, with or without a comment after it. In the last row
// Overwrite=1 wins, so KeepBoth=1 beside it reads as false.
const KeepBothCase kKeepBothCases[] = {
    {"One", "KeepBoth=1\n", true},
    {"OneWithAComment", "KeepBoth=1 ; on\n", true},
    {"Zero", "KeepBoth=0\n", false},
    {"Two", "KeepBoth=2\n", false},
    {"Empty", "KeepBoth=\n", false},
    {"Missing", "Overwrite=0\n", false},
    {"BesideOverwrite", "Overwrite=1\nKeepBoth=1\n", false},
};

class KeepBothSetting : public testing::TestWithParam<KeepBothCase> {};

TEST_P(KeepBothSetting, IsReadAsOverwriteIsAndOnlyWithoutIt) {
    const KeepBothCase& c = GetParam();
    IniFile file(std::string("[Operation]\n") + c.operation);
    EXPECT_EQ(LoadOperation(file.Profile()).keepBoth, c.bKeepBoth);
}

INSTANTIATE_TEST_SUITE_P(Values, KeepBothSetting, testing::ValuesIn(kKeepBothCases),
                         [](const testing::TestParamInfo<KeepBothCase>& tested) {
                             // This becomes part of the test's name, so it must be unique and hold
                             // nothing but letters, digits and underscores.
                             return std::string(tested.param.name);
                         });

TEST(StoredValues, KeepBothIsSavedAfterDateTakenAndReadsBack) {
    IniFile file;
    // Overwrite has to be off here, or KeepBoth=1 would read back as false.
    SaveOperation(file.Profile(), {true, false, true, true});
    ASSERT_TRUE(file.Profile().Save());
    EXPECT_EQ(file.OnDisk(), "[Operation]\nCopyOrMove=1\nOverwrite=0\nDateTaken=1\nKeepBoth=1\n");
    EXPECT_TRUE(LoadOperation(file.Reloaded()).keepBoth);
}

} // namespace
