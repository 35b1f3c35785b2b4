#include "gallery/layout/FrameGroup.h"
#include "LayoutFixture.h"
#include "gallery/layout/FrameGroupDetection.h"
#include "gallery/layout/InsertPoint.h"

namespace {

using GD::Layout::FrameGroup;
using GD::Layout::IFrameGroup;
using layoutfixtures::ExpectRect;

// A unit that is only a rectangle: what detection and arranging read and move.
class Box : public IFrameGroup {
public:
    Box(double x, double y, double width, double height) : bounds(x, y, width, height) {}
    void BeginResize() override {}
    Math::AABB GetBounds() const override { return bounds; }
    void GetFrames(std::vector<std::shared_ptr<GD::Data::FrameData>>&) override {}
    void Hide() override {}
    void MoveTo(double x, double y) override {
        bounds.X = x;
        bounds.Y = y;
    }
    void ResizeTo(double, double, const GD::Data::WallData&, bool) override {}
    void Show() override {}

    Math::AABB bounds;
};

std::shared_ptr<Box> At(double x, double y, double width, double height) {
    return std::make_shared<Box>(x, y, width, height);
}

std::shared_ptr<FrameGroup> Group(bool row, const std::vector<std::shared_ptr<IFrameGroup>>& members) {
    auto group = std::make_shared<FrameGroup>();
    group->SetHorizontal(row);
    for (const auto& member : members)
        group->Append(member);
    return group;
}

class FrameGroupTest : public galleryfixtures::GalleryTest {};

TEST_F(FrameGroupTest, ARowIsLaidOutWithEqualGapsOfAtLeastHalfAnInchCentredOnItsMiddleLine) {
    struct Case {
        const char* name;
        double width;
        bool within;
        double nestedSpacing; // of a nested group standing in for the middle member; none when < -1
        std::vector<double> lefts;
    };
    const std::vector<Case> cases = {
        {"room for gaps of 3", 46, true, -2, {0, 13, 36}},
        {"no room: gaps of half an inch", 40, true, -2, {0, 10.5, 31}},
        {"a nested group's narrower gap caps the row's", 46, false, 1, {0, 11, 32}},
        {"a nested group without gaps caps nothing", 46, false, 0, {0, 13, 36}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<IFrameGroup> middle = At(50, 50, 20, 12);
        if (c.nestedSpacing > -1) {
            // A column of two members 20 wide whose mean gap is the wanted spacing.
            const double half = (12 - c.nestedSpacing) / 2;
            middle = Group(false, {At(50, 50, 20, half), At(50, 50 + half + c.nestedSpacing, 20, half)});
        }
        auto row = Group(true, {At(100, 0, 10, 8), middle, At(0, 30, 10, 8)});
        // Recorded in that order; their present places do not count.
        row->BeginResize();
        auto targets = row->TargetRects();
        ASSERT_EQ(targets.size(), 3u);
        row->ArrangeChildren(c.width, 12, c.within);
        const auto& members = row->Children();
        ASSERT_EQ(members.size(), 3u);
        // Sorted by the left edges recorded: the member at 0 first.
        EXPECT_NEAR(members[0]->GetBounds().X, c.lefts[0], 1e-9);
        EXPECT_NEAR(members[1]->GetBounds().X, c.lefts[1], 1e-9);
        EXPECT_NEAR(members[2]->GetBounds().X, c.lefts[2], 1e-9);
        EXPECT_NEAR(members[0]->GetBounds().Y, 2, 1e-9);
        EXPECT_NEAR(members[1]->GetBounds().Y, 0, 1e-9);
        EXPECT_NEAR(row->GetBounds().X, 0, 1e-9);
    }
}

TEST_F(FrameGroupTest, BeginResizeRecordsTheMembersAsFractionsOfTheGroup) {
    auto group = Group(true, {At(10, 5, 20, 20), At(30, 5, 20, 10)});
    group->BeginResize();
    ExpectRect(group->TargetRects()[1], 0.5, 0, 0.5, 0.5);
    EXPECT_NEAR(group->GetSpacing(), 0, 1e-9);

    // A group of no width records no fraction of it and divides by nothing.
    auto flat = Group(false, {At(3, 0, 0, 10), At(3, 12, 0, 10)});
    flat->BeginResize();
    ExpectRect(flat->TargetRects()[1], 0, 12.0 / 22, 0, 10.0 / 22);

    // A row whose members have no width has no length to share: a resize leaves them where they are.
    auto thin = Group(true, {At(3, 0, 0, 10), At(5, 0, 0, 10)});
    thin->BeginResize();
    thin->ResizeTo(40, 10, *layoutfixtures::ExampleWall(), false);
    ExpectRect(thin->Children()[0]->GetBounds(), 3, 0, 0, 10);
    ExpectRect(thin->Children()[1]->GetBounds(), 5, 0, 0, 10);
}

TEST_F(FrameGroupTest, MovingAGroupKeepsItsLayoutAndEmptyGroupsStayPut) {
    auto group = Group(false, {At(10, 10, 5, 5), At(12, 20, 5, 5)});
    group->MoveTo(0, 0);
    ExpectRect(group->Children()[0]->GetBounds(), 0, 0, 5, 5);
    ExpectRect(group->Children()[1]->GetBounds(), 2, 10, 5, 5);
    FrameGroup empty;
    EXPECT_EQ(empty.GetSpacing(), 0);
    EXPECT_NO_THROW(empty.MoveTo(3, 3));
    EXPECT_NO_THROW(empty.ResizeTo(10, 10, *layoutfixtures::ExampleWall(), false));
}

// A row of three frames is given a new size: each frame is asked for its share and the full height,
// takes the nearest offered canvas, and the row closes up with half-inch gaps.
TEST_F(FrameGroupTest, AResizedRowGivesEachFrameTheOfferedSizeNearestItsShare) {
    auto wall = galleryfixtures::WallIn(galleryfixtures::Room(200, 100));
    wall->SetAvailableSizes(
        {galleryfixtures::Size(16, 20), galleryfixtures::Size(20, 20), galleryfixtures::Size(30, 20)});
    auto row = std::make_shared<FrameGroup>();
    row->SetHorizontal(true);
    for (int i = 0; i < 3; ++i)
        row->Append(galleryfixtures::Hang(wall, wall->AvailableSizes()[0], 10 + i * 22, 10));
    row->BeginResize();
    row->ResizeTo(60, 20, *wall, false);
    const auto bounds = row->GetBounds();
    EXPECT_NEAR(bounds.Width, 61, 1e-9);
    for (const auto& member : row->Children())
        EXPECT_NEAR(member->GetBounds().Width, 20, 1e-9);

    // Members added without recorded places are recorded before the resize rather than misread.
    row->Append(galleryfixtures::Hang(wall, wall->AvailableSizes()[0], 90, 10));
    EXPECT_NO_THROW(row->ResizeTo(80, 20, *wall, false));
    EXPECT_EQ(row->TargetRects().size(), 4u);
}

TEST_F(FrameGroupTest, AlignedFramesBecomeRowsAndColumnsAndAGridARowOfColumns) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<Box>> boxes;
        std::size_t units;
    };
    const std::vector<Case> cases = {
        {"side by side, gap below the smaller width", {At(0, 0, 10, 10), At(19.9, 0, 10, 10)}, 1},
        {"side by side, gap of the smaller width", {At(0, 0, 10, 10), At(20, 0, 10, 10)}, 2},
        {"tops exactly 2 apart", {At(0, 0, 10, 12), At(12, 2, 10, 8)}, 2},
        {"tops 1.9 apart", {At(0, 0, 10, 12), At(12, 1.9, 10, 8.2)}, 1},
        {"left edges equal but centres in other bands", {At(1, 0, 10, 10), At(1, 12, 14, 10)}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<IFrameGroup>> units(c.boxes.begin(), c.boxes.end());
        GD::Layout::GroupAlignedFrames(units);
        EXPECT_EQ(units.size(), c.units);
    }

    // Two rows of three 16 x 20 frames, 2 inches apart: a row of three columns.
    std::vector<std::shared_ptr<Box>> grid;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            grid.push_back(At(column * 18, row * 22, 16, 20));
    std::vector<std::shared_ptr<IFrameGroup>> units(grid.begin(), grid.end());
    GD::Layout::GroupAlignedFrames(units);
    ASSERT_EQ(units.size(), 1u);
    const auto top = std::dynamic_pointer_cast<FrameGroup>(units[0]);
    ASSERT_TRUE(top && top->Horizontal());
    ASSERT_EQ(top->Children().size(), 3u);
    for (int column = 0; column < 3; ++column) {
        const auto group =
            std::dynamic_pointer_cast<FrameGroup>(top->Children()[static_cast<std::size_t>(column)]);
        ASSERT_TRUE(group && !group->Horizontal());
        EXPECT_EQ(group->Children()[0], grid[static_cast<std::size_t>(column)]);
        EXPECT_EQ(group->Children()[1], grid[static_cast<std::size_t>(column + 3)]);
    }

    // A large frame and two small ones stacked beside it: the large one, then the column.
    std::vector<std::shared_ptr<IFrameGroup>> mixed = {At(0, 0, 20, 30), At(22, 0, 10, 14),
                                                       At(22, 16, 10, 14)};
    const auto large = mixed[0];
    GD::Layout::GroupAlignedFrames(mixed);
    ASSERT_EQ(mixed.size(), 1u);
    const auto row = std::dynamic_pointer_cast<FrameGroup>(mixed[0]);
    ASSERT_TRUE(row && row->Horizontal());
    EXPECT_EQ(row->Children()[0], large);
    EXPECT_TRUE(std::dynamic_pointer_cast<FrameGroup>(row->Children()[1]));
}

TEST_F(FrameGroupTest, TheFramesOfAWallAreFoundInGroupsAndListedDepthFirst) {
    auto wall = layoutfixtures::ExampleWall();
    const auto size = wall->AvailableSizes()[1]; // 16 x 20
    const auto a = galleryfixtures::Hang(wall, size, 10, 10);
    const auto b = galleryfixtures::Hang(wall, size, 28, 10);
    const auto c = galleryfixtures::Hang(wall, size, 46, 10);
    const auto lone = galleryfixtures::Hang(wall, size, 90, 45);
    const auto units = GD::Layout::FindFrameGroups(wall->Children());
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0], lone);
    std::vector<std::shared_ptr<GD::Data::FrameData>> frames;
    units[1]->GetFrames(frames);
    units[1]->GetFrames(frames);
    EXPECT_EQ(frames.size(), 6u);
    units[1]->Hide();
    EXPECT_TRUE(a->Hidden() && b->Hidden() && c->Hidden());
    EXPECT_FALSE(lone->Hidden());
    units[1]->Show();
    EXPECT_FALSE(a->Hidden());
}

TEST_F(FrameGroupTest, AnInsertPointLiesInTheGapBetweenTwoNeighbours) {
    const auto scaleBy10 = [](const Math::AABB& inches) {
        return Math::AABB(inches.X * 10, inches.Y * 10, inches.Width * 10, inches.Height * 10);
    };
    auto column = Group(false, {At(24, 0, 10, 9), At(24, 11, 10, 9)});
    auto row = Group(true, {At(0, 0, 10, 20), At(12, 0, 10, 20), column});
    const auto first = GD::Layout::FindInsertPoint(row, 110, 50, scaleBy10);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Group, row);
    EXPECT_EQ(first->Index, 1);
    ExpectRect(first->Bounds, 100, 0, 20, 200);
    // Between the two frames of the column: the column's own place.
    const auto nested = GD::Layout::FindInsertPoint(row, 280, 95, scaleBy10);
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->Group, column);
    EXPECT_EQ(nested->Index, 1);
    EXPECT_FALSE(GD::Layout::FindInsertPoint(row, -5, 50, scaleBy10));
    EXPECT_FALSE(GD::Layout::FindInsertPoint(At(0, 0, 5, 5), 1, 1, scaleBy10));
}

} // namespace
