// A flat interface in a real window under an X server: what it shows, what it repaints, where
// clicks and keys go; and a root rendered through an OpenGL surface.
#include "imaging/drawing/FlatGLSurface.h"
#include "platform/GuiSession.h"
#include "platform/MainThread.h"
#include "platform/Picture.h"
#include "platform/SurfaceControl.h"
#include "platform/Window.h"
#include "support/FlatUIWindowFixture.h"
#include "support/RecordingFlatObject.h"
#include "support/SyntheticInput.h"
#include "ui/core/FlatUIRoot.h"

#include <gtest/gtest.h>

#include <stdexcept>

using platform::Point;
using testsupport::RecordingFlatObject;

namespace {

constexpr platform::Colour kRed = 0xFF0000;
constexpr platform::Colour kGreen = 0x00FF00;
constexpr platform::Colour kBlue = 0x0000FF;
constexpr platform::Colour kGrey = 0x808080;
constexpr platform::Colour kYellow = 0xFFFF00;

class FlatUIWindow : public FlatUIWindowFixture {
protected:
    void SetUp() override {
        FlatUIWindowFixture::SetUp();
        root->FlatUI()->SetBackColor(kGrey);
        red = RecordingFlatObject::AddTo(root->FlatUI(), "red", {20, 20, 100, 80}, log);
        green = RecordingFlatObject::AddTo(root->FlatUI(), "green", {150, 20, 100, 80}, log);
        blue = RecordingFlatObject::AddTo(green, "blue", {25, 20, 50, 40}, log);
        red->fill = kRed;
        green->fill = kGreen;
        blue->fill = kBlue;
        ShowWindow();
    }

    std::shared_ptr<testsupport::EventLog> log = std::make_shared<testsupport::EventLog>();
    std::shared_ptr<RecordingFlatObject> red;
    std::shared_ptr<RecordingFlatObject> green;
    std::shared_ptr<RecordingFlatObject> blue;
};

TEST_F(FlatUIWindow, TheWindowShowsTheTreeOfColouredObjects) {
    const auto shown = control->Grab();
    ASSERT_TRUE(shown);
    const int scale = static_cast<int>(control->DevicePixelRatio());
    const auto at = [&](int x, int y) { return shown->Pixel(x * scale, y * scale); };
    EXPECT_EQ(at(5, 5), kGrey);
    EXPECT_EQ(at(20, 20), kRed);
    EXPECT_EQ(at(119, 99), kRed);
    EXPECT_EQ(at(120, 50), kGrey);
    EXPECT_EQ(at(160, 30), kGreen);
    EXPECT_EQ(at(175, 40), kBlue); // the child lies over its parent
    EXPECT_EQ(at(224, 59), kBlue);
    EXPECT_EQ(at(225, 60), kGreen);
}

TEST_F(FlatUIWindow, OnlyTheInvalidatedRegionIsRepainted) {
    ASSERT_TRUE(testsupport::ProcessDesktopEventsUntil([&] { return red->Count("Paint") > 0; }));
    testsupport::ProcessDesktopEvents();
    log->clear();
    blue->paintedAreas.clear();
    blue->fill = kYellow;
    blue->Invalidate();
    ASSERT_TRUE(testsupport::ProcessDesktopEventsUntil([&] { return blue->Count("Paint") > 0; }));
    EXPECT_EQ(red->Count("Paint"), 0);
    EXPECT_EQ(green->Count("Paint"), 1);
    ASSERT_EQ(blue->paintedAreas.size(), 1u);
    ASSERT_EQ(blue->paintedAreas[0].size(), 1u);
    EXPECT_EQ(blue->paintedAreas[0][0].Width, 50);
    EXPECT_EQ(blue->paintedAreas[0][0].Height, 40);
    const auto buffer = root->BackBuffer();
    ASSERT_TRUE(buffer);
    const int scale = static_cast<int>(buffer->Scale());
    EXPECT_EQ(buffer->Pixel(200 * scale, 60 * scale), kYellow);
}

TEST_F(FlatUIWindow, ClicksAndKeysReachTheRightObject) {
    blue->takeMouseDown = true;
    red->takeMouseDown = true;
    red->takeKeys = true;
    input->Click({200, 50});
    EXPECT_EQ(blue->Count("MouseDown"), 1);
    EXPECT_EQ(blue->Count("MouseUp"), 1);
    EXPECT_EQ(blue->lastPosition, (Point{25, 10}));
    EXPECT_EQ(green->Count("ChildMouseUp"), 1);
    EXPECT_EQ(red->Count("ClickedElsewhere"), 1);

    input->Click({30, 30});
    EXPECT_EQ(red->Count("MouseDown"), 1);
    red->SetHasFocus(true);
    EXPECT_TRUE(input->Type('k'));
    ASSERT_EQ(red->keys.size(), 2u); // the press and its release
    EXPECT_EQ(red->keys[0].Typed(), "k");
    EXPECT_EQ(blue->Count("KeyDown"), 0);
    EXPECT_EQ(blue->Count("KeyUp"), 1);
}

TEST_F(FlatUIWindow, ClosingTheWindowClosesTheTree) {
    window->Close();
    EXPECT_EQ(root->FlatUI(), nullptr);
    EXPECT_TRUE(red->Closed());
    EXPECT_EQ(red->Count("Closed"), 1);
}

// --- The OpenGL path --------------------------------------------------------------------------

class FlatUIOpenGL : public FlatUIWindow {
protected:
    void SetUp() override {
        FlatUIWindow::SetUp();
        surface = std::make_shared<FlatGLSurface>();
        surface->Control().EmbedWithin(*window, 0, 0, 400, 300);
        surface->SetFlatUI(root);
    }
    std::shared_ptr<FlatGLSurface> surface;
};

TEST_F(FlatUIOpenGL, TheSurfaceRendersTheWholeTreeWhileTheHostDrawsNothing) {
    surface->Control().Grab();
    EXPECT_EQ(root->GLSurface(), surface);
    EXPECT_EQ(surface->FlatUI(), root);
    EXPECT_EQ(root->Event_Paint({}, 1), nullptr);
    EXPECT_TRUE(root->InsidePaint()); // until the surface renders
    red->Invalidate();
    EXPECT_EQ(surface->InvalidRects().size(), 1u);
    const auto frame = surface->Control().Grab();
    EXPECT_FALSE(root->InsidePaint());
    EXPECT_TRUE(surface->InvalidRects().empty());
    EXPECT_EQ(frame->Pixel(30, 30), kRed);
    EXPECT_EQ(frame->Pixel(200, 60), kBlue);
    EXPECT_EQ(frame->Pixel(5, 5), kGrey);
}

TEST_F(FlatUIOpenGL, ARenderThatRaisesLeavesTheRootAbleToInvalidate) {
    std::exception_ptr reported;
    platform::SetUnhandledExceptionHandler([&](std::exception_ptr error) { reported = error; });
    red->onPaint = [](IGraphicsContext&) { throw std::runtime_error("paint failed"); };
    surface->Control().Grab();
    platform::SetUnhandledExceptionHandler(nullptr);
    EXPECT_TRUE(reported);
    EXPECT_FALSE(root->InsidePaint());
    red->onPaint = nullptr;
    const auto before = surface->InvalidRects().size();
    red->Invalidate();
    EXPECT_EQ(surface->InvalidRects().size(), before + 1);
}

TEST_F(FlatUIOpenGL, TildeSwitchesTheRendererUnlessAFocusedObjectTakesIt) {
    ASSERT_TRUE(root->UseOpenGL());
    EXPECT_TRUE(input->Type('~'));
    EXPECT_FALSE(root->UseOpenGL());
    EXPECT_FALSE(surface->Control().IsVisible());
    EXPECT_EQ(red->Count("KeyDown"), 0);
    EXPECT_TRUE(root->Event_Paint({}, 1) != nullptr); // software again
    EXPECT_EQ(red->Count("KeyUp"), 1);                // the release is not intercepted

    EXPECT_TRUE(input->Type('~'));
    EXPECT_TRUE(root->UseOpenGL());
    EXPECT_EQ(root->BackBuffer(), nullptr);

    red->SetHasFocus(true);
    red->takeKeys = true;
    EXPECT_TRUE(input->Type('~'));
    EXPECT_TRUE(root->UseOpenGL());
    ASSERT_FALSE(red->keys.empty());
    EXPECT_EQ(red->keys[red->keys.size() - 2].Typed(), "~");
}

} // namespace
