// Capsule buttons, their painter and the capsule toggle: the three pieces of each shape, the
// label and icon placement, the height the shape gives the button (without repainting inside the
// paint), the theme's capsule styles, and how the toggle flips.
#include "ui/styled/CapsuleButton.h"
#include "platform/Graphics.h"
#include "platform/MainThread.h"
#include "support/FlatUIFixture.h"
#include "support/StyledTestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/assets/StyledButtonPictures.h"
#include "ui/styled/CapsuleToggle.h"
#include "ui/theme/UITheme.h"

#include <gtest/gtest.h>

namespace {

using namespace v7Controls;
using testsupport::DrawCall;

constexpr int kWidth = 120;
constexpr int kMedium = 30; // the medium capsule pictures' height

std::shared_ptr<platform::Picture> Icon(int width, int height) {
    auto icon = platform::Picture::Create(width, height);
    icon->Graphics()->SetForeColor(0x000000);
    icon->Graphics()->FillRect(0, 0, width, height);
    return icon;
}

std::shared_ptr<CapsuleButton>
MakeButton(const std::string& label,
           CapsuleButtonStyle::ButtonShapeEnum shape = CapsuleButtonStyle::MediumFill) {
    auto button = std::make_shared<CapsuleButton>(shape, 0x333333, 0xFFFFFF);
    button->SetWidth(kWidth);
    button->SetLabel(label);
    return button;
}

CapsuleButtonStyle& StyleOf(const CapsuleButton& button) {
    return dynamic_cast<CapsuleButtonStyle&>(*button.BaseStyle());
}

class CapsuleButtonTest : public FlatUIFixture {};

TEST_F(CapsuleButtonTest, TheCapsuleIsTwoCapsAndAMiddleStretchedOverThemByAPixel) {
    const auto button = MakeButton("");
    EXPECT_EQ(button->Height(), kMedium);
    EXPECT_EQ(button->Height(), AssetLibrary::CapsuleMLeftEdgeFill()->Height());
    const auto g = PaintObject(*button);
    const auto drawn = g->CallsNamed("DrawTexture");
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].args, (std::vector<int>{0, 0, -1, -1, 0, 0, -1, -1}));
    EXPECT_EQ(drawn[0].source, TintedTexture(AssetLibrary::CapsuleMLeftEdgeFill(), 0x333333));
    EXPECT_EQ(drawn[1].args, (std::vector<int>{kWidth - 15, 0, -1, -1, 0, 0, -1, -1}));
    EXPECT_EQ(drawn[1].source, TintedTexture(AssetLibrary::CapsuleMRightEdgeFill(), 0x333333));
    EXPECT_EQ(drawn[2].args, (std::vector<int>{14, 0, kWidth - 30 + 2, kMedium, 0, 0, -1, -1}));
    EXPECT_TRUE(g->CallsNamed("DrawString").empty()); // an empty label draws no text
}

TEST_F(CapsuleButtonTest, MediumFillLineDrawsTheOutlineInTheIconColourOverTheFill) {
    const auto button = MakeButton("", CapsuleButtonStyle::MediumFillLine);
    StyleOf(*button).IconColor = 0x63A7C1;
    const auto drawn = PaintObject(*button)->CallsNamed("DrawTexture");
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_EQ(drawn[0].source, TintedTexture(AssetLibrary::CapsuleMLeftEdgeFill(), 0x333333));
    EXPECT_EQ(drawn[3].source, TintedTexture(AssetLibrary::CapsuleMLeftEdgeLine(), 0x63A7C1));
    EXPECT_EQ(drawn[5].source, TintedTexture(AssetLibrary::CapsuleMCenterLine(), 0x63A7C1));
    EXPECT_EQ(drawn[5].args, drawn[2].args);
}

TEST_F(CapsuleButtonTest, TheLabelIsCentredAndMovesAwayFromTheIconByItsSize) {
    // The recording context measures 10 pixels a character, lines 16 high with ascent 12: "Ok"
    // is 20 wide and its baseline lies at 30 / 2 - 16 / 2 + 12 = 19.
    struct Case {
        const char* name;
        int iconWidth, iconHeight; // 0: no icon
        bool iconRight;
        std::vector<int> iconArgs;
        int labelX;
    };
    const Case cases[] = {
        {"no icon", 0, 0, false, {}, 50},
        {"taller than the button: scaled, a quarter height in, label a third of it over",
         40,
         40,
         false,
         {7, 0, 30, 30, 0, 0, -1, -1},
         60},
        {"the same on the right", 40, 40, true, {82, 0, 30, 30, 0, 0, -1, -1}, 40},
        {"11 x 11 counts as large: label half the height over",
         11,
         11,
         false,
         {24, 9, -1, -1, 0, 0, -1, -1},
         65},
        {"large on the right", 11, 11, true, {84, 9, -1, -1, 0, 0, -1, -1}, 35},
        {"10 x 10 counts as small: the label stays", 10, 10, false, {15, 10, -1, -1, 0, 0, -1, -1}, 50},
        {"small on the right", 10, 10, true, {95, 10, -1, -1, 0, 0, -1, -1}, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto button = MakeButton("Ok");
        StyleOf(*button).IconRight = c.iconRight;
        StyleOf(*button).TextColor = 0xE25F21;
        if (c.iconWidth > 0)
            button->SetIcon(Icon(c.iconWidth, c.iconHeight));
        const auto g = PaintObject(*button);
        const auto drawn = g->CallsNamed("DrawTexture");
        ASSERT_EQ(drawn.size(), c.iconWidth > 0 ? 4u : 3u);
        if (c.iconWidth > 0) {
            EXPECT_EQ(drawn[3].args, c.iconArgs);
            EXPECT_EQ(drawn[3].source, TintedTexture(button->Icon(), 0xFFFFFF));
        }
        const auto text = g->CallsNamed("DrawString");
        ASSERT_EQ(text.size(), 1u);
        EXPECT_EQ(text[0].text, "Ok");
        EXPECT_EQ(text[0].args, (std::vector<int>{c.labelX, 19, 0, 0}));
        EXPECT_EQ(text[0].colour, 0xE25F21u);
        EXPECT_EQ(g->State().textSize, 12);
        EXPECT_EQ(g->State().textUnit, FontUnits::Pixel);
    }
}

TEST_F(CapsuleButtonTest, AnIconColourOfTransparency255LeavesTheIconInItsOwnColours) {
    const auto button = MakeButton("");
    StyleOf(*button).IconColor = 0xFF000000;
    button->SetRecolorIcon(true);
    button->SetIcon(Icon(12, 12));
    const auto drawn = PaintObject(*button)->CallsNamed("DrawTexture");
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[3].source, TintedTexture(button->Icon(), 0xFF000000));
}

// Counts every repaint the button asks for, and those asked for while it paints.
class WatchedCapsule : public CapsuleButton {
public:
    using CapsuleButton::CapsuleButton;
    using CapsuleButton::Invalidate;
    void Invalidate(const platform::Rect& area) override {
        ++invalidations;
        if (painting)
            ++invalidationsWhilePainting;
        CapsuleButton::Invalidate(area);
    }
    void Paint(const PaintEvent& e) override {
        painting = true;
        CapsuleButton::Paint(e);
        painting = false;
    }
    bool painting = false;
    int invalidations = 0;
    int invalidationsWhilePainting = 0;
};

TEST_F(CapsuleButtonTest, TheShapesHeightReachesTheButtonAfterThePaintWithoutRepaintingInsideIt) {
    platform::RunPostedWork();
    const auto root = MakeRoot();
    for (const auto& [shape, height] :
         {std::pair{CapsuleButtonStyle::SmallFill, 20}, std::pair{CapsuleButtonStyle::LargeLine, 40}}) {
        SCOPED_TRACE(height);
        auto button = std::make_shared<WatchedCapsule>(shape, 0xE25F21, 0xFFFFFF);
        button->SetWidth(kWidth);
        root->AddChild(button);
        EXPECT_EQ(button->Height(), kMedium);
        PaintRoot(*root);
        EXPECT_EQ(button->invalidationsWhilePainting, 0);
        platform::RunPostedWork();
        EXPECT_EQ(button->Height(), height);
        button->invalidations = 0;
        PaintRoot(*root);
        platform::RunPostedWork();
        EXPECT_EQ(button->invalidations, 0); // a button of the right height paints and rests
    }
}

TEST_F(CapsuleButtonTest, AClonedPainterKeepsEveryFieldAndChangesApart) {
    CapsuleButtonStyle style;
    style.ButtonShape = CapsuleButtonStyle::LargeLine;
    style.IconRight = true;
    style.TextColor = 0x123456;
    int rendered = 0;
    style.RenderCallback = [&](Button&, ButtonStyle&, IGraphicsContext&) { ++rendered; };
    const auto clone = std::dynamic_pointer_cast<CapsuleButtonStyle>(style.Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->ButtonShape, CapsuleButtonStyle::LargeLine);
    EXPECT_TRUE(clone->IconRight);
    EXPECT_EQ(clone->TextColor, 0x123456u);
    clone->BackgroundColor = 0xFFFFFF;
    EXPECT_EQ(style.BackgroundColor, 0x333333u);

    // A render callback replaces the painter's own drawing.
    const auto button = MakeButton("Ok");
    button->SetBaseStyle(clone);
    const auto g = PaintObject(*button);
    EXPECT_EQ(rendered, 1);
    EXPECT_TRUE(g->calls.empty());
}

TEST_F(CapsuleButtonTest, TheThemesHoverStyleTintsWithTheLighterShadeHeldAt255) {
    const auto button = std::make_shared<CapsuleButton>(UITheme::OrangeCapsuleStyle(0));
    button->SetHoverStyle(UITheme::OrangeCapsuleStyle(1));
    button->SetWidth(kWidth);
    button->SetCurrentState(Button::ButtonState::Hover);
    const auto drawn = PaintObject(*button)->CallsNamed("DrawTexture");
    ASSERT_FALSE(drawn.empty());
    // The orange's red (226) times 1.25 would carry into the transparency byte.
    EXPECT_EQ(drawn[0].source, TintedTexture(AssetLibrary::CapsuleMLeftEdgeFill(), 0xFF7629));
}

class CapsuleToggleTest : public FlatUIFixture {
protected:
    void SetUp() override {
        FlatUIFixture::SetUp();
        root = MakeRoot();
        auto base = std::make_shared<CapsuleButtonStyle>();
        base->ButtonShape = CapsuleButtonStyle::MediumLine;
        toggle = std::make_shared<CapsuleToggle>(base);
        toggle->SetDownStyle(UITheme::BlueCapsuleStyle(0));
        toggle->Reposition({10, 10, 100, 30});
        root->AddChild(toggle);
        toggle->Action().Add([this](Button&) { ++actions; });
    }
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
    std::shared_ptr<CapsuleToggle> toggle;
    int actions = 0;
};

TEST_F(CapsuleToggleTest, AClickWhileThePointerIsOverItFlipsItAndActsOnce) {
    using State = Button::ButtonState;
    root->Event_MouseMove({20, 20});
    EXPECT_EQ(toggle->CurrentState(), State::Hover);
    ASSERT_TRUE(root->Event_MouseDown({20, 20}, false));
    EXPECT_EQ(toggle->CurrentState(), State::Hover); // no pressed look
    root->Event_MouseUp({20, 20});
    EXPECT_TRUE(toggle->Selected());
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(toggle->CurrentState(), State::Down);
    root->Event_MouseMove({200, 200});
    EXPECT_EQ(toggle->CurrentState(), State::Down);
    root->Event_MouseMove({20, 20});
    EXPECT_EQ(toggle->CurrentState(), State::Hover); // hover shows over a selected toggle

    ASSERT_TRUE(root->Event_MouseDown({20, 20}, false));
    root->Event_MouseUp({20, 20});
    EXPECT_FALSE(toggle->Selected());
    EXPECT_EQ(toggle->CurrentState(), State::Hover);
    EXPECT_EQ(actions, 2);
}

TEST_F(CapsuleToggleTest, AReleaseWithThePointerElsewhereAndASettingByCodeActNot) {
    using State = Button::ButtonState;
    // Pressed without the pointer having come over it (as a press delivered alone).
    ASSERT_TRUE(toggle->MouseDown({{20, 20}}));
    toggle->MouseUp({{20, 20}});
    EXPECT_FALSE(toggle->Selected());
    toggle->SetSelected(true);
    EXPECT_EQ(toggle->CurrentState(), State::Down);
    toggle->SetSelected(false);
    EXPECT_EQ(toggle->CurrentState(), State::Base);
    EXPECT_EQ(actions, 0);
}

} // namespace
