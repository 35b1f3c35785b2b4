// The picture button: its tinted or plain picture at its size, hovering, and clicks that act on a
// release inside.
#include "ui/widgets/FlatUIImageButton.h"
#include "core/drawing/Texture.h"
#include "platform/Graphics.h"
#include "support/FlatUIFixture.h"
#include "support/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr platform::Colour kOpaqueWhite = 0x00FFFFFF;

// A black square in the middle of a transparent 10 x 10 picture.
std::shared_ptr<platform::Picture> BlackIcon() {
    auto icon = platform::Picture::Create(10, 10);
    icon->Graphics()->SetForeColor(0x000000);
    icon->Graphics()->FillRect(3, 3, 4, 4);
    return icon;
}

std::shared_ptr<platform::Picture> Solid(platform::Colour colour) {
    auto picture = platform::Picture::Create(10, 10);
    picture->Graphics()->SetForeColor(colour);
    picture->Graphics()->FillRect(0, 0, 10, 10);
    return picture;
}

class FlatUIImageButtonTest : public FlatUIFixture {
protected:
    std::shared_ptr<FlatUIImageButton> Make(std::shared_ptr<platform::Picture> hover = nullptr) {
        auto button = std::make_shared<FlatUIImageButton>(BlackIcon(), std::move(hover));
        button->Reposition({0, 0, 10, 10});
        return button;
    }
    static platform::Colour Shown(const FlatUIImageButton& button, int x, int y) {
        return button.IconTexture()->Picture()->Pixel(x, y);
    }
};

TEST_F(FlatUIImageButtonTest, ANewButtonShowsTheIconsShapeAsAWhiteSilhouette) {
    const auto button = Make();
    EXPECT_EQ(Shown(*button, 5, 5), kOpaqueWhite);
    EXPECT_EQ(Shown(*button, 0, 0) >> 24, 0xFFu); // the background stays clear
    const auto g = PaintObject(*button);
    ASSERT_EQ(g->draws.size(), 1u);
    EXPECT_EQ(g->draws[0].destWidth, 10);
}

TEST_F(FlatUIImageButtonTest, ATranslucentOverlayFadesTheSilhouetteHoveredOrNot) {
    const auto button = Make();
    button->SetHoverOverlayColor(0xFF0000);
    button->SetOverlayColor(0x8000FF00);
    const auto alphaOf = [](platform::Colour c) { return 255 - static_cast<int>(c >> 24); };
    EXPECT_EQ(Shown(*button, 5, 5) & 0xFFFFFF, 0x00FF00u);
    EXPECT_NEAR(alphaOf(Shown(*button, 5, 5)), 255 * (1 - 128 / 255.0), 2);
    button->MouseMove({{5, 5}});
    EXPECT_EQ(Shown(*button, 5, 5) & 0xFFFFFF, 0xFF0000u);
    EXPECT_NEAR(alphaOf(Shown(*button, 5, 5)), 255 * (1 - 128 / 255.0), 2);
}

TEST_F(FlatUIImageButtonTest, WithoutTintTheButtonShowsItsOwnColoursAndItsHoverPicture) {
    const auto button = Make(Solid(0x0000FF));
    button->SetUseOverlay(false);
    EXPECT_EQ(Shown(*button, 5, 5), 0x000000u);
    button->MouseMove({{5, 5}});
    EXPECT_EQ(Shown(*button, 5, 5), 0x0000FFu);
    button->MouseExit();
    EXPECT_EQ(Shown(*button, 5, 5), 0x000000u);
}

TEST_F(FlatUIImageButtonTest, TheTextureFollowsTheButtonsSizeAndAGivenTextureShowsUnchanged) {
    const auto button = Make();
    button->Reposition({0, 0, 20, 30});
    EXPECT_EQ(button->IconTexture()->Width(), 20);
    EXPECT_EQ(button->IconTexture()->Height(), 30);
    button->SetWidth(0);
    EXPECT_EQ(button->IconTexture(), nullptr);
    button->SetWidth(20);
    auto given = std::make_shared<Texture>(Solid(0x123456), false);
    button->SetButtonImage(given);
    EXPECT_EQ(button->IconTexture(), given);
    button->SetOverlayColor(0xFFFFFF); // the next rebuild tints it
    EXPECT_NE(button->IconTexture(), given);
    EXPECT_EQ(Shown(*button, 5, 5), kOpaqueWhite);
}

TEST_F(FlatUIImageButtonTest, AClickActsOnAReleaseInsideAfterAPressOnIt) {
    const auto button = Make();
    int clicks = 0;
    int ups = 0;
    button->Clicked().Add([&](FlatUIImageButton&) { ++clicks; });
    button->MouseUpHandlers().Add([&](FlatUIImageButton&, platform::Point) { ++ups; });
    struct Case {
        const char* name;
        bool clickable;
        platform::Point release;
        bool taken;
        int clicks;
    };
    const std::vector<Case> cases = {
        {"inside", true, {5, 5}, true, 1},
        {"moved off before release", true, {15, 5}, true, 0},
        {"not clickable", false, {5, 5}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = ups = 0;
        int downs = 0;
        const int id = button->MouseDownHandlers().Add([&](FlatUIImageButton&, platform::Point) { ++downs; });
        button->SetClickable(c.clickable);
        EXPECT_EQ(button->MouseDown({{5, 5}}), c.taken);
        if (c.taken)
            button->MouseUp({c.release});
        EXPECT_EQ(downs, 1);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(ups, c.taken ? 1 : 0);
        button->MouseDownHandlers().Remove(id);
    }
}

TEST_F(FlatUIImageButtonTest, HoveringShowsTheHoverCursorAndLeavingBringsBackTheOneBefore) {
    const auto button = Make();
    button->SetMouseOverCursor(platform::MouseCursor::FingerPointer);
    button->SetMouseCursor(platform::MouseCursor::Cross);
    for (int i = 0; i < 2; ++i) {
        button->MouseMove({{5, 5}});
        EXPECT_EQ(button->MouseCursor(), platform::MouseCursor::FingerPointer);
        button->MouseExit();
        EXPECT_EQ(button->MouseCursor(), platform::MouseCursor::Cross);
    }
}

} // namespace
