// The on-canvas editors of a look: the logo kept in its proportions and anchored in look units,
// the bar's opacity as its transparency byte with slider positions that read back as
// themselves, the words of a text changed exactly (a change of letter case is one), and a control
// whose look has gone closing instead of writing anywhere, a text dragged by its words, and a
// deleted text repainted where it and its editor stood.
#include "BranderFixture.h"

#include "core/drawing/HostGraphicsContext.h"
#include "looks/controls/BranderColorBarControl.h"
#include "looks/controls/BranderLogoControl.h"
#include "looks/controls/BranderTextControl.h"
#include "looks/drawing/LookDrawing.h"
#include "looks/drawing/LookGeometry.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/GuiSession.h"
#include "support/FakeSurfaceHost.h"
#include "support/RectText.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/minimenu/MiniMenuSlider.h"
#include "ui/widgets/FlatUISlider.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using namespace branderfixtures;

class TestLogoControl : public BranderLogoControl {
public:
    using BranderLogoControl::BranderLogoControl;
    using BranderLogoControl::Event_CornerDragged;
    using BranderLogoControl::Event_SideDragged;
};

class TestTextControl : public BranderTextControl {
public:
    using BranderTextControl::BranderTextControl;
    using BranderTextControl::Event_MouseDown;
    using BranderTextControl::Event_MouseDrag;
    using BranderTextControl::Event_MouseUp;
};

class TestBarControl : public BranderColorBarControl {
public:
    using BranderColorBarControl::BranderColorBarControl;
    using BranderColorBarControl::Event_CornerDragged;
};

class BranderControlsTest : public LookOnCanvasTest {
protected:
    BranderControlsTest() {
        ShowLogoAtTopLeft(*look);
        Show(600, 400);
        LookDrawing::Layout(*look, *canvas);
    }
    template <typename Control, typename... Args> std::shared_ptr<Control> Open(Args&&... args) {
        auto control = std::make_shared<Control>(std::forward<Args>(args)...);
        canvas->SetChildControls(control);
        return control;
    }
    int s() const { return LookGeometry::ScaleFactor(*canvas); }
};

TEST_F(BranderControlsTest, ACornerDragKeepsTheLogosProportionsAndStoresItInLookUnits) {
    ASSERT_EQ(s(), 400);
    const auto control = Open<TestLogoControl>(look);
    control->Event_CornerDragged(50, 40, 200, 200);
    EXPECT_DOUBLE_EQ(look->LogoSize(), 66.0 / 400) << "width kept, height = width / 3";
    EXPECT_EQ(look->LogoAnchorType, BranderLook::WorkArea);
    EXPECT_EQ(look->LogoCorner(), BranderLook::TopLeft);
    EXPECT_DOUBLE_EQ(look->LogoX, 50.0 / 400);
    EXPECT_DOUBLE_EQ(look->LogoY, 40.0 / 400);
    ASSERT_TRUE(look->LogoArea);
    EXPECT_EQ(*look->LogoArea, (platform::Rect{50, 40, 198, 66})) << "the rendering's own whole pixels";

    Later();
    look->SetLogoRotation(90);
    LookDrawing::Layout(*look, *canvas);
    control->Event_CornerDragged(50, 40, 200, 200);
    EXPECT_DOUBLE_EQ(look->LogoSize(), 66.0 / 400) << "on its side the width is the logo's height";
}

TEST_F(BranderControlsTest, ADraggedLogoStaysOnTheCanvasAndCrossesToTheOtherSide) {
    const auto control = Open<TestLogoControl>(look);
    const auto area = *look->LogoArea;
    control->Event_SideDragged("Left", {-500, -500});
    EXPECT_EQ(look->LogoArea->Left, 0);
    EXPECT_EQ(look->LogoArea->Top, 0);
    control->Event_SideDragged("Left", {1000, 0});
    EXPECT_EQ(look->LogoArea->Right(), 600) << "flush with the right edge";
    EXPECT_EQ(look->LogoCorner(), BranderLook::TopRight);
    EXPECT_DOUBLE_EQ(look->LogoX, 0.0);
    EXPECT_EQ(look->LogoArea->Width, area.Width);
}

// A text is taken by its words as well as by its thin frame: a press on the words and a drag move
// it by the pointer's movement, its size kept.
TEST_F(BranderControlsTest, ATextMovesWhenDraggedByItsWords) {
    auto text = std::make_shared<BranderText>(PersistenceManager::Instance());
    text->SetRawText("Studio North");
    text->SetLineHeightPercent(0.1);
    text->XPercent = 0.1;
    text->YPercent = 0.1;
    look->Texts.push_back(text);
    LookDrawing::Layout(*look, *canvas);
    ASSERT_TRUE(text->TextArea());
    const auto before = *text->TextArea();
    const auto control = Open<TestTextControl>(look, text);
    control->ResyncPosition();
    // The middle of the words, in the control's coordinates.
    const platform::Point words{before.Left + before.Width / 2 - control->Left(),
                                before.Top + before.Height / 2 - control->Top()};
    ASSERT_TRUE(control->Event_MouseDown({words}));
    control->Event_MouseDrag({{words.X + 40, words.Y + 30}});
    control->Event_MouseUp({{words.X + 40, words.Y + 30}});
    const auto after = *text->TextArea();
    EXPECT_NEAR(after.Left, before.Left + 40, 1);
    EXPECT_NEAR(after.Top, before.Top + 30, 1);
    EXPECT_EQ(after.Height, before.Height) << "moved, not resized";
}

TEST_F(BranderControlsTest, OpacitySlidersReadBackThePositionTheyWereSetTo) {
    for (int position = 0; position <= 100; ++position)
        EXPECT_EQ(BranderColorBarControl::SliderFromAlpha(BranderColorBarControl::AlphaFromSlider(position)),
                  position);
    EXPECT_EQ(BranderColorBarControl::AlphaFromSlider(100), 0);
    EXPECT_EQ(BranderColorBarControl::AlphaFromSlider(0), 255);

    const auto logo = Open<TestLogoControl>(look);
    logo->OpacityChanged(37);
    EXPECT_DOUBLE_EQ(look->LogoOpacity, 0.37);
    look->LogoOpacity = 0.29;
    canvas->SetChildControls(nullptr);
    const auto reopened = Open<TestLogoControl>(look);
    EXPECT_EQ(reopened->OpacitySlider()->Slider()->Value(), 29);

    look->ShowBar = true;
    look->BarColor = Color(0x80FF8800);
    LookDrawing::Layout(*look, *canvas);
    const auto bar = Open<TestBarControl>(look);
    Later();
    bar->ColorPicked(*std::make_shared<MiniMenuColorButton>(32, 32), 0x00123456);
    EXPECT_EQ(look->BarColor.value, 0x80123456u) << "a new colour keeps the bar's opacity";
    History::SetTarget(look, false);
    Later();
    bar->OpacityToMax();
    EXPECT_EQ(look->BarColorAlpha(), 0);
    EXPECT_EQ(bar->OpacitySlider()->Slider()->Value(), 100);
    const auto steps = History::SnapshotCount();
    EXPECT_EQ(steps, 1u);
    Later();
    bar->OpacityToMax();
    EXPECT_EQ(History::SnapshotCount(), steps) << "already opaque: no step";
}

TEST_F(BranderControlsTest, TheBarMovesOnlyUpAndDownWithinItsOuterRectangle) {
    look->ShowBar = true;
    LookDrawing::Layout(*look, *canvas);
    const auto before = *look->BarArea;
    const auto control = Open<TestBarControl>(look);
    control->Event_CornerDragged(before.Left - 30, -50, before.Width + 60, before.Bottom() + 50);
    const auto outer = LookGeometry::ColorBarOuterRect(*look, *canvas);
    EXPECT_EQ(look->BarArea->Left, before.Left);
    EXPECT_EQ(look->BarArea->Width, before.Width);
    EXPECT_EQ(look->BarArea->Top, outer.Top) << "the top stops at the outer rectangle";
    EXPECT_EQ(look->BarArea->Bottom(), before.Bottom());
    EXPECT_EQ(look->BarCorner, BranderLook::TopLeft) << "its centre now lies above the image's";
    EXPECT_DOUBLE_EQ(look->BarY, 0.0);
    EXPECT_DOUBLE_EQ(look->BarSize, before.Bottom() / 400.0);
}

TEST_F(BranderControlsTest, WordsChangedOnlyInLetterCaseAreAChange) {
    auto text = std::make_shared<BranderText>(PersistenceManager::Instance());
    text->SetRawText("studio north");
    text->SetLineHeightPercent(0.1);
    look->Texts.push_back(text);
    LookDrawing::Layout(*look, *canvas);
    ASSERT_TRUE(text->Cache());
    History::SetTarget(look, false);
    const auto control = Open<BranderTextControl>(look, text);
    control->TextChanged("studio north");
    EXPECT_EQ(History::SnapshotCount(), 0u) << "the same words change nothing";
    control->TextChanged("Studio North");
    EXPECT_EQ(text->RawText(), "Studio North");
    EXPECT_EQ(History::SnapshotCount(), 1u);
    text->SetFont("arial");
    LookDrawing::Layout(*look, *canvas);
    text->SetFont("Arial");
    EXPECT_FALSE(text->Cache()) << "the font's letter case counts too";
}

// A text deleted and the logo hidden each take their editor with them: what changes on the
// canvas is repainted, and nothing near the whole canvas.
TEST_F(BranderControlsTest, ADeletedTextOrHiddenLogoRepaintsWhereItAndItsEditorStoodNotTheWholeCanvas) {
    platform::EnsureGuiApplication();
    struct Case {
        const char* name;
        // Opens the element's editor and answers the action that takes the element away.
        std::function<std::function<void()>()> open;
    };
    auto text = std::make_shared<BranderText>(PersistenceManager::Instance());
    text->SetRawText("studio north");
    text->SetLineHeightPercent(0.1);
    const Case cases[] = {
        {"a text deleted",
         [&] {
             look->Texts.push_back(text);
             LookDrawing::Layout(*look, *canvas);
             const auto control = Open<BranderTextControl>(look, text);
             return std::function<void()>([control, this] {
                 MiniMenuButton button(20, 20);
                 control->Delete(button);
                 EXPECT_TRUE(look->Texts.empty());
             });
         }},
        {"the logo hidden",
         [&] {
             const auto control = Open<TestLogoControl>(look);
             return std::function<void()>([control, this] {
                 MiniMenuButton button(20, 20);
                 control->HideLogo(button);
                 EXPECT_FALSE(look->ShowLogo);
                 EXPECT_TRUE(control->Closed());
             });
         }},
    };
    auto fake = std::make_unique<testsupport::FakeSurfaceHost>();
    fake->bounds = {0, 0, 2000, 2000};
    auto* host = fake.get();
    const auto root = FlatUIRoot::FlatUIRoot::Create(std::move(fake));
    root->AddChild(parent);
    History::SetTarget(look, false);
    const auto painted = [&] {
        root->FlatUI()->PrepareToPaint();
        auto picture = platform::Picture::Create(600, 400);
        HostGraphicsContext g(picture->Graphics());
        canvas->Paint({g, {}, 0, {}, {}});
        return picture;
    };
    painted(); // the canvas's first preparation at its place drops any selection
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto takeAway = c.open();
        const auto before = painted();
        host->invalidated.clear();
        host->wholeInvalidations = 0;

        takeAway();
        const auto after = painted();
        EXPECT_EQ(host->wholeInvalidations, 0);
        for (const auto& area : host->invalidated)
            EXPECT_LT(area.Width * area.Height, 600 * 400 / 2) << testsupport::RectText(area);
        int changed = 0;
        int outside = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 600; ++x) {
                if (before->Pixel(x, y) == after->Pixel(x, y))
                    continue;
                ++changed;
                if (std::none_of(host->invalidated.begin(), host->invalidated.end(),
                                 [&](const platform::Rect& r) {
                                     return r.Contains({x, y});
                                 }) &&
                    outside++ == 0)
                    ADD_FAILURE() << "(" << x << ", " << y << ") changed and was not repainted";
            }
        EXPECT_GT(changed, 0) << "the element and its editor went from the canvas";
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(BranderControlsTest, AControlWhoseLookHasGoneClosesAndWritesNothing) {
    auto gone = std::make_shared<BranderLook>(PersistenceManager::Instance());
    gone->SetLogo(platform::Picture::Create(300, 100));
    gone->ShowLogo = true;
    LookDrawing::Layout(*gone, *canvas);
    const auto control = Open<TestLogoControl>(gone);
    ASSERT_FALSE(control->Closed());
    gone.reset();
    control->OpacityChanged(10);
    control->Event_CornerDragged(10, 10, 100, 100);
    EXPECT_TRUE(control->Closed());
}

TEST_F(BranderControlsTest, AControlWhoseTextOrCanvasHasGoneChangesNothing) {
    auto text = std::make_shared<BranderText>(PersistenceManager::Instance());
    text->SetRawText("studio north");
    text->SetLineHeightPercent(0.1);
    look->Texts.push_back(text);
    LookDrawing::Layout(*look, *canvas);
    History::SetTarget(look, false);

    // The text was deleted while its control still showed.
    const auto textControl = Open<BranderTextControl>(look, text);
    look->Texts.clear();
    text.reset();
    Later();
    textControl->OpacityChanged(10);
    Later();
    textControl->TextChanged("Studio North");
    EXPECT_TRUE(textControl->Closed());

    // The canvas closed and went while its logo control was still held.
    auto other = std::make_shared<BranderCanvas>();
    parent->AddChild(other);
    other->SetPage(page);
    other->SetLook(look);
    other->ScaleToExact(600, 400);
    const auto logoControl = std::make_shared<TestLogoControl>(look);
    other->SetChildControls(logoControl);
    ASSERT_FALSE(logoControl->Closed());
    other->Close();
    other.reset();
    const auto area = *look->LogoArea;
    Later();
    logoControl->OpacityChanged(10);
    logoControl->Event_CornerDragged(10, 10, 100, 100);
    logoControl->Event_SideDragged("Left", {50, 50});
    EXPECT_DOUBLE_EQ(look->LogoOpacity, 1.0);
    EXPECT_EQ(*look->LogoArea, area);
    EXPECT_DOUBLE_EQ(look->LogoX, 0.05);
    EXPECT_EQ(History::SnapshotCount(), 0u) << "no undo step for a change not made";
}

} // namespace
