// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/identical_file.h"
#include "platform/last_error.h"
#include "tests/fixtures/temp_tree.h"
#include "tests/platform/file_test_support.h"
#include "tests/platform/system_codes.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <tuple>

namespace {

using platform::IdenticalSource;
using platform::TargetMatch;

// Checks what happens when a file already stands where a copy or move would put its photo. Each
// row sets up one kind of standing entry, and each runs with the source to be kept and to be
// deleted. The test then checks the reported match, whether the source survives, and that the
// standing file's bytes are untouched. A last test makes the deletion itself fail and expects both
// files to stay, with the error code telling why.
constexpr std::size_t kPhotoSize = std::size_t{150} * 1024;

// How out/IMG.JPG is made from the source. The first three are written as separate files from a
// copy of its bytes, altered or not.
enum class Standing {
    Copy,
    FirstByteChanged,
    LastByteChanged,
    OneByteLonger,
    HardLink,
    LinkToCopy,
    Nothing
};

struct MatchCase {
    const char* name;
    Standing standing;
    TargetMatch match;
};

void PrintTo(const MatchCase& c, std::ostream* out) {
    *out << c.name;
}

const MatchCase kMatchCases[] = {
    {"SameBytes", Standing::Copy, TargetMatch::Identical},
    {"FirstByteDiffers", Standing::FirstByteChanged, TargetMatch::Different},
    {"LastByteDiffers", Standing::LastByteChanged, TargetMatch::Different},
    {"OneByteLonger", Standing::OneByteLonger, TargetMatch::Different},
    {"HardLinkOfTheSource", Standing::HardLink, TargetMatch::SameFile},
    {"LinkToACopyIsNotFollowed", Standing::LinkToCopy, TargetMatch::Different},
    {"NothingThere", Standing::Nothing, TargetMatch::Different},
};

// Seven rows times two source settings give fourteen tests.
class StandingFile : public testing::TestWithParam<std::tuple<MatchCase, IdenticalSource>> {};

// Only a copy of the same bytes lets a move's source go; the source itself under another name
// is its only copy, and stays.
TEST_P(StandingFile, IsMatchedByItsBytesAndOnlyACopyLetsTheSourceGo) {
    const auto& [c, after] = GetParam();
    fixtures::TempTree tree;
    tree.AddFile("card/IMG.JPG", kPhotoSize, 0);
    const std::string photo = tree.Read("card/IMG.JPG");
    std::string standing = photo;
    switch (c.standing) {
    case Standing::FirstByteChanged:
        // Flipping the lowest bit guarantees a different byte while the size stays the same, so
        // only a comparison of contents can tell the files apart.
        standing.front() ^= 1;
        break;
    case Standing::LastByteChanged:
        standing.back() ^= 1;
        break;
    case Standing::OneByteLonger:
        // The first 153600 bytes still agree, so a comparison that stopped at the source's end
        // would wrongly call this identical.
        standing.push_back('x');
        break;
    // The other cases leave the bytes as they are. Copy writes them out unchanged, and the links
    // and Nothing do not write them at all.
    default:
        break;
    }
    tree.AddFolder("out");
    if (c.standing == Standing::HardLink) {
        std::filesystem::create_hard_link(tree.Path("card/IMG.JPG"), tree.Path("out/IMG.JPG"));
    } else if (c.standing == Standing::LinkToCopy) {
        // The link leads to a file with the very same bytes, so the expected Different can only
        // come from not following the link.
        tree.AddFile("copy/IMG.JPG", photo, 0);
        if (!platform_test::MakeSymbolicLink(tree.Path("copy/IMG.JPG"), tree.Path("out/IMG.JPG")))
            GTEST_SKIP() << "no symbolic links here";
    } else if (c.standing != Standing::Nothing) {
        tree.AddFile("out/IMG.JPG", standing, 0);
    }

    // Only the hard link row expects SameFile, so in the other rows a result that was never
    // written fails the check below.
    TargetMatch match = TargetMatch::SameFile;
    // The call succeeds for every row, even with nothing at the target: a mismatch is an answer,
    // not an error.
    EXPECT_TRUE(platform::MatchExistingTarget(tree.U16("card/IMG.JPG"), tree.U16("out/IMG.JPG"),
                                              after, match));

    EXPECT_EQ(match, c.match);
    // Both conditions are needed. With Delete and a hard link, the match is SameFile and the
    // source must still be there.
    const bool bSourceGone = after == IdenticalSource::Delete && c.match == TargetMatch::Identical;
    EXPECT_EQ(tree.Exists("card/IMG.JPG"), !bSourceGone);
    // Nothing leaves no file to read, and the link case is judged by its match alone.
    if (c.standing != Standing::Nothing && c.standing != Standing::LinkToCopy) {
        EXPECT_EQ(tree.Read("out/IMG.JPG"), c.standing == Standing::HardLink ? photo : standing);
    }
}

std::string
MatchCaseName(const testing::TestParamInfo<std::tuple<MatchCase, IdenticalSource>>& tested) {
    // Joins both parameters into one unique name, such as SameBytesDeleting or
    // NothingThereKeeping.
    return std::string(std::get<0>(tested.param).name) +
           (std::get<1>(tested.param) == IdenticalSource::Delete ? "Deleting" : "Keeping");
}

INSTANTIATE_TEST_SUITE_P(Cases, StandingFile,
                         testing::Combine(testing::ValuesIn(kMatchCases),
                                          testing::Values(IdenticalSource::Keep,
                                                          IdenticalSource::Delete)),
                         MatchCaseName);

// A card locked against deletion keeps its photo, and says why, as a move's source would.
TEST(IdenticalFileTest, ASourceThatCannotBeDeletedStaysAndTheFailureSaysWhy) {
    fixtures::TempTree tree;
    tree.AddFile("card/IMG.JPG", "photo", 0);
    tree.AddFile("out/IMG.JPG", "photo", 0);
    // The flag comes after both files are in place, because an immutable folder takes no new
    // entries. Declared after the tree, it is also destroyed before it.
    const platform_test::InodeFlag flag(tree.Path("card"), platform_test::InodeFlagKind::Immutable);
    if (!flag.IsSet())
        GTEST_SKIP() << "cannot set inode flags here";

    TargetMatch match = TargetMatch::SameFile;
    // The bytes are equal, so the failure comes from the deletion and not from the comparison.
    EXPECT_FALSE(platform::MatchExistingTarget(tree.U16("card/IMG.JPG"), tree.U16("out/IMG.JPG"),
                                               IdenticalSource::Delete, match));

    EXPECT_EQ(platform::GetLastErrorCode(), platform_test::kCodeDeletionRefused);
    EXPECT_EQ(tree.Read("card/IMG.JPG"), "photo");
    EXPECT_EQ(tree.Read("out/IMG.JPG"), "photo");
}

} // namespace
