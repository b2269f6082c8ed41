// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/resize/anchor_rect.h"
#include "ui/resize/sizing_edge.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Table-driven checks of two pieces of resize arithmetic, run on plain rectangles with no window.
// Each row of the first table goes through ComputeAnchorRect, which takes an anchor, the dragged
// edges, three client sizes and the control's live rectangle, and must answer whether the control
// moves, where to, and which rectangle to keep for the next resize. The helper below packs the
// four side modes and the optional ratios into an anchor for those rows. The second part checks
// how a sizing code is derived from two window rectangles and how a code turns back into edge
// flags.
ControlAnchor Anchor(unsigned left, unsigned right, unsigned top, unsigned bottom, AnchorRect rc,
                     double xPos = -1.0, double xSize = -1.0) {
    ControlAnchor anchor;
    anchor.nID = 7;
    // Only the low four bits of a mode are kept, so a row can use 0 to 15. The row with 9, 15, 6
    // and 12 relies on such values arriving unchanged, to show that modes without a rule leave the
    // control where it is.
    anchor.nLeftMode = left & 0xF;
    anchor.nRightMode = right & 0xF;
    anchor.nTopMode = top & 0xF;
    anchor.nBottomMode = bottom & 0xF;
    anchor.rcControl = rc;
    // The -1.0 default stands in rows whose modes take no ratio. With mode 3 the control is
    // centred on this share of the client width: 0.5 of 401 is 200.5, and a control 40 wide lands
    // at 180 to 220.
    anchor.dXPosRatio = xPos;
    // Mode 5 uses both ratios on the growth since opening. From 300 to 325 that is 25, so the left
    // side goes from 10 to 22 (10 + 12.5, truncated) and the width from 40 to 45, which puts the
    // right side at 67.
    anchor.dXSizeRatio = xSize;
    return anchor;
}

// One row of the table, filled by position. The three sizes share a type, as do the three
// rectangles, so reordering these members would still compile and quietly change what each row
// means.
struct AnchorCase {
    std::string name;
    ControlAnchor anchor;
    // EDGE_ flags joined with OR. They choose the axis to work on: a height change with only
    // EDGE_BOTTOM set leaves the horizontal sides alone, whatever their modes.
    unsigned edges;
    // The client size now, the size before this step, and the size at opening. Modes 1 and 2 add
    // client minus prev, while modes 4 and 5 measure from orig. With 325, 310 and 300, mode 5
    // therefore works on 25, not 15.
    AnchorSize client, prev, orig;
    // Where the control is at the moment, which differs from anchor.rcControl once a scaled
    // control has moved: 45 to 135 on screen against a base of 30 to 90.
    AnchorRect live;
    bool bMove;
    AnchorRect expected; // where the control goes, when it moves
    // The rectangle to carry into the next resize. Modes 1, 2 and 3 store the new place. With
    // modes 4 and 5 the base is kept, so that rounding does not build up over many steps and
    // returning to the first size gives the first rectangle back.
    AnchorRect stored;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AnchorCase. Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const AnchorCase& c, std::ostream* out) {
    *out << c.name;
}

class ComputeAnchorRectTest : public testing::TestWithParam<AnchorCase> {};

TEST_P(ComputeAnchorRectTest, GivesPlaceAndStoredRectangle) {
    const AnchorCase& c = GetParam();
    const AnchorResult result =
        ComputeAnchorRect(c.anchor, c.edges, c.client, c.prev, c.orig, c.live);
    EXPECT_EQ(result.bMove, c.bMove);
    // Rows that expect no move leave their expected rectangle empty, so rcNew is compared only
    // when a move is due.
    if (c.bMove) {
        EXPECT_EQ(result.rcNew, c.expected);
    }
    // Checked for unmoved controls too: their stored rectangle must still equal the one the anchor
    // came in with.
    EXPECT_EQ(result.rcStored, c.stored);
}

const AnchorRect kBar{10, 20, 100, 40};
// Its right and bottom sides lie exactly on the corner of a 300 by 200 client, so after growing to
// 340 by 230 it must end at 340, 230 again, shifted by 40 and 30.
const AnchorRect kGrip{287, 187, 300, 200};
// The sides scale to whole numbers at 450/300: 30 becomes 45 and 90 becomes 135. Truncation is
// left to a row of its own, where -9 * 90 / 300 = -2.7 must give -2, not -3.
const AnchorRect kScaled{30, 20, 90, 40};

// Two rows are easy to misread. A left drag gives the same result as a right drag, since client
// coordinates start at the client's own left side and only the width counts. When a control scales
// across and stretches down, a bottom drag takes the horizontal sides from the live rectangle (45
// to 135) and adds 60 to the bottom (40 to 100), yet the whole base stays stored, its old bottom
// of 40 included.
INSTANTIATE_TEST_SUITE_P(Cases, ComputeAnchorRectTest,
                         testing::Values(AnchorCase{"RightDragStretches",
                                                    Anchor(1, 1, 0, 0, kBar),
                                                    EDGE_RIGHT,
                                                    {350, 200},
                                                    {300, 200},
                                                    {300, 200},
                                                    kBar,
                                                    true,
                                                    {10, 20, 150, 40},
                                                    {10, 20, 150, 40}},
                                         AnchorCase{"LeftDragCountsOnlyTheWidth",
                                                    Anchor(1, 1, 0, 0, kBar),
                                                    EDGE_LEFT,
                                                    {350, 200},
                                                    {300, 200},
                                                    {300, 200},
                                                    kBar,
                                                    true,
                                                    {10, 20, 150, 40},
                                                    {10, 20, 150, 40}},
                                         AnchorCase{"OtherAxisLeavesItAlone",
                                                    Anchor(1, 1, 0, 0, {10, 20, 150, 40}),
                                                    EDGE_BOTTOM,
                                                    {350, 260},
                                                    {350, 200},
                                                    {300, 200},
                                                    {10, 20, 150, 40},
                                                    false,
                                                    {},
                                                    {10, 20, 150, 40}},
                                         AnchorCase{"GripFollowsTheCorner",
                                                    Anchor(2, 2, 2, 2, kGrip),
                                                    EDGE_BOTTOM | EDGE_RIGHT,
                                                    {340, 230},
                                                    {300, 200},
                                                    {300, 200},
                                                    kGrip,
                                                    true,
                                                    {327, 217, 340, 230},
                                                    {327, 217, 340, 230}},
                                         AnchorCase{"GripMovesOnOneAxisForOneEdge",
                                                    Anchor(2, 2, 2, 2, kGrip),
                                                    EDGE_RIGHT,
                                                    {340, 200},
                                                    {300, 200},
                                                    {300, 200},
                                                    kGrip,
                                                    true,
                                                    {327, 187, 340, 200},
                                                    {327, 187, 340, 200}},
                                         AnchorCase{"LeftModeZeroFallsBackToNone",
                                                    Anchor(0, 1, 0, 0, kBar),
                                                    EDGE_LEFT,
                                                    {350, 200},
                                                    {300, 200},
                                                    {300, 200},
                                                    kBar,
                                                    false,
                                                    {},
                                                    kBar},
                                         AnchorCase{"ScaleFromTheBaseAndKeepIt",
                                                    Anchor(4, 4, 0, 0, kScaled),
                                                    EDGE_RIGHT,
                                                    {450, 200},
                                                    {300, 200},
                                                    {300, 200},
                                                    kScaled,
                                                    true,
                                                    {45, 20, 135, 40},
                                                    kScaled},
                                         AnchorCase{"ScaleBackReturnsToTheBase",
                                                    Anchor(4, 4, 0, 0, kScaled),
                                                    EDGE_RIGHT,
                                                    {300, 200},
                                                    {450, 200},
                                                    {300, 200},
                                                    {45, 20, 135, 40},
                                                    true,
                                                    kScaled,
                                                    kScaled},
                                         AnchorCase{"ScaledAxisTakesTheLiveRectangle",
                                                    Anchor(4, 4, 1, 1, kScaled),
                                                    EDGE_BOTTOM,
                                                    {450, 260},
                                                    {450, 200},
                                                    {300, 200},
                                                    {45, 20, 135, 40},
                                                    true,
                                                    {45, 20, 135, 100},
                                                    kScaled},
                                         AnchorCase{"ScaledAxisStaysWhenOnlyTheOtherIsDragged",
                                                    Anchor(4, 4, 0, 0, kScaled),
                                                    EDGE_BOTTOM,
                                                    {450, 260},
                                                    {450, 200},
                                                    {300, 200},
                                                    {45, 20, 135, 40},
                                                    false,
                                                    {},
                                                    kScaled},
                                         AnchorCase{"CentreOnTheRatio",
                                                    Anchor(3, 3, 0, 0, {0, 0, 40, 10}, 0.5),
                                                    EDGE_RIGHT,
                                                    {401, 200},
                                                    {300, 200},
                                                    {300, 200},
                                                    {0, 0, 40, 10},
                                                    true,
                                                    {180, 0, 220, 10},
                                                    {180, 0, 220, 10}},
                                         AnchorCase{"RatioOfTheChangeSinceOpening",
                                                    Anchor(5, 5, 0, 0, {10, 0, 50, 10}, 0.5, 0.2),
                                                    EDGE_RIGHT,
                                                    {325, 200},
                                                    {310, 200},
                                                    {300, 200},
                                                    {10, 0, 50, 10},
                                                    true,
                                                    {22, 0, 67, 10},
                                                    {10, 0, 50, 10}},
                                         AnchorCase{"TruncatesTowardZero",
                                                    Anchor(4, 4, 0, 0, {-9, 0, 30, 10}),
                                                    EDGE_RIGHT,
                                                    {90, 200},
                                                    {300, 200},
                                                    {300, 200},
                                                    {-9, 0, 30, 10},
                                                    true,
                                                    {-2, 0, 9, 10},
                                                    {-9, 0, 30, 10}},
                                         AnchorCase{"UnknownModeStaysStill",
                                                    Anchor(9, 15, 6, 12, kBar),
                                                    EDGE_LEFT | EDGE_RIGHT | EDGE_TOP | EDGE_BOTTOM,
                                                    {350, 260},
                                                    {300, 200},
                                                    {300, 200},
                                                    kBar,
                                                    false,
                                                    {},
                                                    kBar}),
                         [](const testing::TestParamInfo<AnchorCase>& tested) {
                             // The row's name becomes part of the test name, so it must be unique
                             // in the table and made of letters and digits, without spaces.
                             return tested.param.name;
                         });

struct EdgeCase {
    AnchorRect prev;
    AnchorRect now;
    int expected;
};

// The codes add up from two parts: 1 for left or 2 for right, plus 3 for top or 6 for bottom. Top
// left is 3 + 1 = 4 and bottom right is 6 + 2 = 8, the same numbering as the WMSZ_ values of
// Win32.
TEST(SizingEdgeTest, EdgeCodeFollowsTheEdgesThatMoved) {
    const AnchorRect base{100, 100, 400, 300};
    // A side counts only if the size along its axis changed. From a width of 300, sides at 50 and
    // 420 give 370 and so a horizontal edge, while 150 and 450 are still 300 apart and give none.
    const std::vector<EdgeCase> cases{
        {base, base, 0},
        {base, {90, 100, 400, 300}, 1},
        {base, {100, 100, 420, 300}, 2},
        {base, {100, 80, 400, 300}, 3},
        {base, {90, 80, 400, 300}, 4},
        {base, {100, 80, 420, 300}, 5},
        {base, {100, 100, 400, 330}, 6},
        {base, {90, 100, 400, 330}, 7},
        {base, {100, 100, 420, 330}, 8},
        // Moved as well as widened: taken as the right edge.
        {base, {50, 100, 420, 300}, 2},
        // Moved and made taller: the width did not change, so no horizontal edge.
        {base, {150, 100, 450, 330}, 6},
    };
    for (const EdgeCase& c : cases) {
        // The rows have no names, so the new rectangle is printed to tell which one failed.
        EXPECT_EQ(SizingEdgeFromChange(c.prev, c.now), c.expected)
            << c.now.left << "," << c.now.top << "," << c.now.right << "," << c.now.bottom;
    }
    EXPECT_EQ(EdgesOfSizingEdge(4), EDGE_TOP | EDGE_LEFT);
    EXPECT_EQ(EdgesOfSizingEdge(8), EDGE_BOTTOM | EDGE_RIGHT);
    // Codes just outside 1 to 8 must give no edges at all: 0 is what an unchanged rectangle
    // yields, and 9 is the first value past the last corner.
    EXPECT_EQ(EdgesOfSizingEdge(0), 0u);
    EXPECT_EQ(EdgesOfSizingEdge(9), 0u);
}

} // namespace
