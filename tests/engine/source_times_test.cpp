// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/source_times.h"
#include "platform/last_error.h"
#include "platform/path_text.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/file_test_support.h"
#include "tests/platform/system_codes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// More entries than one thread's share, over several folders, each file with a time of its
// own: every time lands at its own entry, and what cannot be read says why at its own entry.
TEST(SourceTimes, EachEntryGetsItsOwnFilesTimeOrError) {
    fixtures::TempTree tree;
    const std::int64_t base = fixtures::LocalTime(2013, 5, 4);
    std::vector<std::u16string> entries;
    std::vector<SourceTime> expected;
    for (int folder = 0; folder < 4; ++folder) {
        for (int file = 0; file < 300; ++file) {
            const std::string entry =
                "Day" + std::to_string(folder) + "/IMG_" + std::to_string(file) + ".JPG";
            const std::int64_t time = base + 60 * static_cast<std::int64_t>(entries.size());
            tree.AddFile("R/" + entry, 1, time);
            std::u16string text(entry.begin(), entry.end());
            for (char16_t& unit : text) {
                if (unit == u'/')
                    unit = platform::kNativeSeparator;
            }
            entries.push_back(text);
            expected.push_back({time, 0});
        }
    }
    // One gone, one in a folder that is gone, and one that is a link by now.
    std::filesystem::remove(tree.Path("R/Day1/IMG_7.JPG"));
    expected[307] = {0, platform_test::kCodeFileMissing};
    entries.push_back(std::u16string(u"Gone") + platform::kNativeSeparator + u"IMG_0.JPG");
    expected.push_back({0, platform_test::kCodeFolderMissing});
    std::filesystem::remove(tree.Path("R/Day3/IMG_299.JPG"));
    if (platform_test::MakeSymbolicLink("IMG_0.JPG", tree.Path("R/Day3/IMG_299.JPG")))
        expected[1199] = {0, platform::kErrorNotARegularFile};
    else
        expected[1199] = {0, platform_test::kCodeFileMissing};

    const std::vector<SourceTime> times = ReadSourceTimes(tree.U16("R"), entries);

    ASSERT_EQ(times.size(), expected.size());
    for (std::size_t i = 0; i < times.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(times[i].errorCode, expected[i].errorCode);
        if (expected[i].errorCode == 0) {
            EXPECT_EQ(times[i].secondsSinceEpoch, expected[i].secondsSinceEpoch);
        }
    }
}

} // namespace
