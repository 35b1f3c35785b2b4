// The mini-menu buttons: their size in a row and a column, where icon and caption are drawn and
// how far an icon is scaled, the pointer states and the click, the drag handle and the colour
// button.
#include "ui/minimenu/MiniMenuButton.h"

#include "MiniMenuTestSupport.h"
#include "core/drawing/Texture.h"
#include "support/FlatUIFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class MiniMenuButtonTest : public FlatUIFixture {
protected:
    static std::shared_ptr<MiniMenuButton> Button(int width, int height) {
        return std::make_shared<MiniMenuButton>(width, height);
    }
};

TEST_F(MiniMenuButtonTest, ARowButtonIsFourThirdsOfItsHeightAndAColumnButtonThreeQuartersOfItsWidth) {
    const auto button = Button(32, 32);
    EXPECT_EQ(button->Width(), 32);
    button->ScaleToHeight(22);
    EXPECT_EQ(button->Height(), 22);
    EXPECT_EQ(button->Width(), 29); // 22 x 1.333 = 29.326
    button->ScaleToWidth(120);
    EXPECT_EQ(button->Width(), 120);
    EXPECT_EQ(button->Height(), 90);
}

TEST_F(MiniMenuButtonTest, ACaptionedButtonIsWideEnoughForItsCaption) {
    const auto button = Button(32, 32);
    button->SetText("A rather long caption");
    button->ScaleToHeight(22);
    EXPECT_EQ(button->Width(), button->CalculateTextWidth());
    EXPECT_GT(button->Width(), 29);
    button->SetImage(SolidPicture(16, 16));
    EXPECT_GT(button->CalculateTextWidth(), button->Width()); // the icon square comes on top
}

// The icon is drawn centred at its own size when it fits, else shrunk by one factor for both
// sides so that it fits the button: never enlarged, never stretched, never past an edge.
TEST_F(MiniMenuButtonTest, TheIconIsScaledByOneFactorNoLargerThanOneAndCentred) {
    struct Case {
        int pictureWidth, pictureHeight, buttonWidth, buttonHeight;
        std::vector<int> drawn; // x, y, width, height
    };
    const std::vector<Case> cases = {
        {16, 16, 30, 22, {7, 3, 16, 16}},
        {64, 32, 40, 20, {0, 0, 40, 20}},
        {32, 64, 20, 40, {0, 0, 20, 40}},
        // Scaled by the button's height alone these ran 200 and 200 pixels past the button.
        {100, 10, 40, 20, {0, 8, 40, 4}},
        {10, 100, 20, 40, {8, 0, 4, 40}},
        {60, 10, 40, 40, {0, 17, 40, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pictureWidth << "x" << c.pictureHeight << " in " << c.buttonWidth
                                        << "x" << c.buttonHeight);
        const auto button = Button(c.buttonWidth, c.buttonHeight);
        button->SetImage(SolidPicture(c.pictureWidth, c.pictureHeight));
        const auto g = PaintObject(*button);
        ASSERT_EQ(g->draws.size(), 1u);
        const auto& d = g->draws[0];
        EXPECT_EQ((std::vector<int>{d.destX, d.destY, d.destWidth, d.destHeight}), c.drawn);
    }
}

TEST_F(MiniMenuButtonTest, WithIconAndCaptionTheIconSitsFourPixelsInAndTheCaptionRightOfAHeightSquare) {
    const auto button = Button(100, 22);
    button->SetImage(SolidPicture(16, 16));
    button->SetText("Crop");
    ASSERT_NE(button->LabelTexture(), nullptr);
    EXPECT_EQ(button->LabelImage()->Width(), 100 - 22);
    const auto g = PaintObject(*button);
    ASSERT_EQ(g->draws.size(), 2u);
    EXPECT_EQ(g->draws[0].destX, 22); // the caption
    EXPECT_EQ(g->draws[0].destY, 0);
    EXPECT_EQ(g->draws[1].destX, 4); // the icon
    EXPECT_EQ(g->draws[1].destY, 3);
}

TEST_F(MiniMenuButtonTest, AnEmptyCaptionOrAButtonWithoutAreaDrawsNoCaption) {
    const auto button = Button(40, 22);
    button->SetText("Crop");
    EXPECT_NE(button->LabelTexture(), nullptr);
    button->SetText("");
    EXPECT_EQ(button->LabelTexture(), nullptr);
    button->SetText("Crop");
    button->SetRightOffset(40);
    button->SetTextColor(0x101010);
    EXPECT_EQ(button->LabelTexture(), nullptr);
    EXPECT_EQ(button->LabelImage(), nullptr);
}

TEST_F(MiniMenuButtonTest, TheFaceFollowsTheStateAndAnOutlineIsDrawnAboveWeightZero) {
    const auto button = Button(30, 22);
    const std::vector<std::pair<int, platform::Colour>> faces = {
        {0, 0xF2F2F2}, {1, 0xB3B3B3}, {2, 0x999999}, {7, 0x000000}};
    for (const auto& [state, colour] : faces) {
        button->SetState(state);
        const auto fills = PaintObject(*button)->CallsNamed("FillRect");
        ASSERT_FALSE(fills.empty());
        EXPECT_EQ(fills[0].colour, colour) << "state " << state;
    }
    const auto outline = PaintObject(*button)->CallsNamed("DrawRect");
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_EQ(outline[0].colour, 0xB3B3B3u);
    button->SetStrokeWeight(0);
    EXPECT_TRUE(PaintObject(*button)->CallsNamed("DrawRect").empty());
}

class MiniMenuButtonPointerTest : public MiniMenuButtonTest {
protected:
    void SetUp() override {
        MiniMenuButtonTest::SetUp();
        button->Action().Add([this](MiniMenuButton&) { ++actions; });
        button->ButtonMouseUp().Add([this](MiniMenuButton&, platform::Point) { ++releases; });
    }
    void Press() {
        button->MouseMove({{5, 5}});
        ASSERT_TRUE(button->MouseDown({{5, 5}}));
        states.push_back(button->State());
    }
    void MoveTo(int x, int y) {
        button->MouseMove({{x, y}});
        states.push_back(button->State());
    }
    void Release(int x, int y) {
        button->MouseUp({{x, y}});
        states.push_back(button->State());
    }

    std::shared_ptr<MiniMenuButton> button = Button(30, 22);
    std::vector<int> states;
    int actions = 0;
    int releases = 0;
};

TEST_F(MiniMenuButtonPointerTest, AReleaseOutsideCancelsTheClickButStillReportsTheRelease) {
    Press();
    MoveTo(50, 5);
    Release(50, 5);
    EXPECT_EQ(states, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(releases, 1);
}

TEST_F(MiniMenuButtonPointerTest, MovingOutAndBackInBeforeTheReleaseClicksOnce) {
    Press();
    MoveTo(50, 5);
    MoveTo(5, 5);
    Release(5, 5);
    EXPECT_EQ(states, (std::vector<int>{2, 1, 2, 1}));
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(releases, 1);
}

TEST_F(MiniMenuButtonTest, ADragHandleReportsOnlyRealMovementAndEveryRelease) {
    const auto handle = std::make_shared<MiniMenuDragHandle>(30, 22);
    EXPECT_EQ(handle->MouseOverColor(), handle->NormalColor());
    EXPECT_EQ(handle->MouseDownColor(), handle->NormalColor());
    std::vector<std::pair<int, int>> moves;
    int released = 0;
    handle->HandleDragged().Add([&](MiniMenuDragHandle&, int dx, int dy) { moves.emplace_back(dx, dy); });
    handle->HandleReleased().Add([&](MiniMenuDragHandle&) { ++released; });

    ASSERT_TRUE(handle->MouseDown({{10, 10}}));
    handle->MouseDrag({{10, 10}});
    handle->MouseDrag({{14, 7}});
    handle->MouseDrag({{20, 7}});
    handle->MouseUp({{200, 7}});
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{4, -3}, {6, 0}}));
    EXPECT_EQ(released, 1);

    ASSERT_TRUE(handle->MouseDown({{10, 10}}));
    handle->MouseUp({{10, 10}});
    EXPECT_EQ(released, 2);
}

TEST_F(MiniMenuButtonTest, AColourButtonRaisesColorPickedOnlyForAConfirmedColour) {
    testsupport::ScopedDialogs dialogs;
    const auto button = std::make_shared<MiniMenuColorButton>(30, 22);
    button->SetSelectedColor(0x123456);
    std::vector<platform::Colour> picked;
    int actions = 0;
    button->ColorPicked().Add([&](MiniMenuColorButton&, platform::Colour c) { picked.push_back(c); });
    button->Action().Add([&](MiniMenuButton&) { ++actions; });
    const auto click = [&] {
        button->MouseDown({{5, 5}});
        button->MouseUp({{5, 5}});
    };

    dialogs->QueueColor(std::nullopt);
    click();
    EXPECT_TRUE(picked.empty());
    EXPECT_EQ(button->SelectedColor(), 0x123456u);

    dialogs->QueueColor(0xAA0000);
    click();
    EXPECT_EQ(picked, (std::vector<platform::Colour>{0xAA0000}));
    EXPECT_EQ(button->SelectedColor(), 0xAA0000u);
    EXPECT_EQ(dialogs->ColorPresets(), (std::vector<platform::Colour>{0x123456, 0x123456}));
    EXPECT_EQ(actions, 0);
}

TEST_F(MiniMenuButtonTest, AColourButtonDrawsAFramedSwatchInsetByFour) {
    const auto button = std::make_shared<MiniMenuColorButton>(29, 22);
    button->SetSelectedColor(0x00AA00);
    const auto g = PaintObject(*button);
    const auto fills = g->CallsNamed("FillRect");
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[1].args, (std::vector<int>{4, 4, 21, 14}));
    EXPECT_EQ(fills[1].colour, 0x00AA00u);
    const auto frame = g->CallsNamed("DrawRect").back();
    EXPECT_EQ(frame.args, (std::vector<int>{4, 4, 21, 14}));
    EXPECT_EQ(frame.colour, 0x606060u);
    EXPECT_EQ(frame.pen, 2);
}

} // namespace
