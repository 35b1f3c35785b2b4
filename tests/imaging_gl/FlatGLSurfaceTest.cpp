#include "imaging/drawing/FlatGLSurface.h"

#include "platform/GuiSession.h"
#include "platform/ModalRun.h"
#include "support/Colours.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

namespace {

using testsupport::kBlack;
using testsupport::kBlue;
using testsupport::kRed;

// The content of a surface as the interface's root is to it: it paints whatever it is given.
class PaintingContent : public GLSurfaceContent {
public:
    std::function<void(IGraphicsContext&)> paint;
    std::shared_ptr<FlatGLSurface> surface;
    bool closed = false;
    int paints = 0;

    void SetGLSurface(std::shared_ptr<FlatGLSurface> linked) override { surface = std::move(linked); }
    std::optional<platform::Rect> RenderInto(IGraphicsContext& g,
                                             std::span<const platform::Rect> areas) override {
        if (closed)
            return std::nullopt;
        ++paints;
        asked.assign(areas.begin(), areas.end());
        if (paint)
            paint(g);
        return platform::Rect{0, 0, g.Width(), g.Height()};
    }
    std::vector<platform::Rect> asked; // the areas of the last render
};

struct Linked {
    std::shared_ptr<FlatGLSurface> surface;
    std::shared_ptr<PaintingContent> content;
};

std::shared_ptr<FlatGLSurface> ShownSurface(int width, int height) {
    platform::EnsureGuiApplication();
    auto surface = std::make_shared<FlatGLSurface>();
    surface->Control().Resize(width, height);
    surface->Control().SetVisible(true);
    return surface;
}

Linked LinkedSurface(int width, int height) {
    Linked linked{ShownSurface(width, height), std::make_shared<PaintingContent>()};
    linked.surface->SetFlatUI(linked.content);
    return linked;
}

} // namespace

TEST(FlatGLSurface, ItCanBeMadeOnADesktopWithOpenGL) {
    platform::EnsureGuiApplication();
    EXPECT_TRUE(platform::GLSurface::CanBeMade());
}

TEST(FlatGLSurface, UnlinkedSurfacesClearToBlackAndKeepTheirInvalidRectangles) {
    auto surface = ShownSurface(120, 80);
    surface->Invalidate({5, 6, 10, 10});
    const auto frame = surface->Control().Grab();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Pixel(0, 0), kBlack);
    EXPECT_EQ(frame->Pixel(119, 79), kBlack);
    ASSERT_EQ(surface->InvalidRects().size(), 1u);
    EXPECT_EQ(surface->InvalidRects()[0].X, 5);
    EXPECT_EQ(surface->InvalidRects()[0].Width, 10);
}

TEST(FlatGLSurface, RendersPaintTheWholeTreeAndForgetTheInvalidRectangles) {
    auto linked = LinkedSurface(120, 80);
    EXPECT_EQ(linked.content->surface, linked.surface);
    EXPECT_EQ(linked.surface->FlatUI(), linked.content);
    linked.content->paint = [](IGraphicsContext& g) {
        g.SetForeColor(kRed);
        g.FillRect(0, 0, g.Width(), g.Height());
    };
    linked.surface->Invalidate({10, 10, 10, 10});
    EXPECT_EQ(linked.surface->InvalidRects().size(), 1u);
    const auto frame = linked.surface->Control().Grab();
    EXPECT_EQ(frame->Pixel(0, 0), kRed);
    EXPECT_EQ(frame->Pixel(119, 79), kRed);
    EXPECT_EQ(linked.content->paints, 1);
    EXPECT_TRUE(linked.surface->InvalidRects().empty());
}

// A frame the desktop shows is told once it has been presented, and can be read back as shown
// without painting the tree again: top to bottom as it was painted.
TEST(FlatGLSurface, APresentedFrameIsToldAndReadBackAsShownWithoutPaintingAgain) {
    auto linked = LinkedSurface(120, 80);
    linked.content->paint = [](IGraphicsContext& g) {
        g.SetForeColor(kRed);
        g.FillRect(0, 0, g.Width(), 20);
        g.SetForeColor(kBlue);
        g.FillRect(0, 20, g.Width(), g.Height() - 20);
    };
    int presented = 0;
    linked.surface->Control().OnPresented = [&presented] { ++presented; };
    linked.surface->Control().Invalidate();
    ASSERT_TRUE(
        platform::RunDesktopEventsUntil([&presented] { return presented > 0; }, std::chrono::seconds(10)));
    const int paints = linked.content->paints;
    EXPECT_GE(paints, 1);
    const auto frame = linked.surface->Control().LastFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Width(), 120);
    EXPECT_EQ(frame->Height(), 80);
    EXPECT_EQ(frame->Pixel(5, 5), kRed);
    EXPECT_EQ(frame->Pixel(5, 70), kBlue);
    EXPECT_EQ(linked.content->paints, paints);
}

// A burst of repaints before the next frame (a grid laying out the cells of ten thousand
// photographs) keeps a short list: past its bound, the whole surface stands for every rectangle,
// and the frame that paints the tree starts a list afresh.
TEST(FlatGLSurface, ABurstOfRepaintsIsRecordedAsTheWholeSurfaceNotAsMillionsOfRectangles) {
    auto linked = LinkedSurface(120, 80);
    linked.content->paint = [](IGraphicsContext&) {};
    for (int i = 0; i < 100000; ++i)
        linked.surface->Invalidate({i % 100, i % 70, 5, 5});
    ASSERT_LE(linked.surface->InvalidRects().size(), FlatGLSurface::kMostInvalidRects);
    const auto& whole = linked.surface->InvalidRects().back();
    EXPECT_EQ(whole.X, 0);
    EXPECT_EQ(whole.Y, 0);
    EXPECT_EQ(whole.Width, 120);
    EXPECT_EQ(whole.Height, 80);
    ASSERT_TRUE(linked.surface->Control().Grab());
    EXPECT_TRUE(linked.surface->InvalidRects().empty());
    linked.surface->Invalidate({10, 10, 10, 10});
    ASSERT_EQ(linked.surface->InvalidRects().size(), 1u);
    EXPECT_EQ(linked.surface->InvalidRects()[0].X, 10);
}

// A frame after the first paints what was invalidated since the last one, over the frame that
// one left; the first frame, a resize and InvalidateAll paint the whole surface afresh.
TEST(FlatGLSurface, AFrameAfterTheFirstPaintsOnlyWhatWasInvalidatedOverTheLastFrame) {
    auto linked = LinkedSurface(120, 80);
    auto colour = kRed;
    linked.content->paint = [&colour](IGraphicsContext& g) {
        g.SetForeColor(colour);
        g.FillRect(0, 0, g.Width(), g.Height());
    };
    linked.surface->Invalidate({10, 10, 10, 10});
    ASSERT_TRUE(linked.surface->Control().Grab());
    EXPECT_TRUE(linked.content->asked.empty()) << "the first frame paints everything";

    const platform::Rect bar{30, 20, 3, 18};
    linked.surface->Invalidate(bar);
    colour = testsupport::kGreen;
    linked.content->paint = [&](IGraphicsContext& g) {
        g.SetForeColor(colour);
        for (const auto& area : linked.content->asked)
            g.FillRect(area.Left, area.Top, area.Width, area.Height);
    };
    const auto frame = linked.surface->Control().Grab();
    EXPECT_EQ(linked.content->asked, std::vector<platform::Rect>{bar});
    EXPECT_EQ(frame->Pixel(31, 25), testsupport::kGreen);
    EXPECT_EQ(frame->Pixel(0, 0), kRed) << "the frame did not keep what the last one drew";
    EXPECT_EQ(frame->Pixel(119, 79), kRed);

    linked.surface->InvalidateAll();
    linked.surface->Control().Grab();
    EXPECT_TRUE(linked.content->asked.empty());
    linked.surface->Invalidate(bar);
    linked.surface->Control().Resize(100, 60);
    linked.surface->Control().Grab();
    EXPECT_TRUE(linked.content->asked.empty()) << "a resized frame holds nothing yet";
}

TEST(FlatGLSurface, AResizedSurfaceMapsItsCornersToTheFrameCorners) {
    auto linked = LinkedSurface(200, 100);
    linked.content->paint = [](IGraphicsContext& g) {
        g.SetForeColor(kRed);
        g.FillRect(0, 0, 1, 1);
        g.FillRect(799, 499, 1, 1);
    };
    linked.surface->Control().Resize(800, 500);
    const auto frame = linked.surface->Control().Grab();
    ASSERT_EQ(frame->Width(), 800);
    EXPECT_EQ(frame->Pixel(0, 0), kRed);
    EXPECT_EQ(frame->Pixel(799, 499), kRed);
    EXPECT_EQ(frame->Pixel(1, 1), kBlack);
    EXPECT_EQ(frame->Pixel(798, 498), kBlack);
}

TEST(FlatGLSurface, TheLinkSurvivesANullContentButNotTheContentsEnd) {
    auto linked = LinkedSurface(60, 40);
    linked.surface->SetFlatUI(nullptr);
    EXPECT_EQ(linked.surface->FlatUI(), linked.content);

    int paints = 0;
    linked.content->paint = [&paints](IGraphicsContext& g) {
        ++paints;
        g.SetForeColor(kRed);
        g.FillRect(0, 0, g.Width(), g.Height());
    };
    linked.content.reset();
    EXPECT_EQ(linked.surface->FlatUI(), nullptr);
    linked.surface->Invalidate({0, 0, 5, 5});
    const auto frame = linked.surface->Control().Grab();
    EXPECT_EQ(frame->Pixel(10, 10), kBlack);
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(linked.surface->InvalidRects().size(), 1u);
}

TEST(FlatGLSurface, AClosedContentLeavesTheInvalidRectanglesListed) {
    auto linked = LinkedSurface(60, 40);
    linked.content->closed = true;
    linked.surface->Invalidate({1, 2, 3, 4});
    const auto frame = linked.surface->Control().Grab();
    EXPECT_EQ(frame->Pixel(10, 10), kBlack);
    EXPECT_EQ(linked.surface->InvalidRects().size(), 1u);
}
