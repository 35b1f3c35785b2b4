#include "imaging/drawing/FlatGLSurface.h"

#include "platform/GuiSession.h"
#include "platform/MainThread.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

constexpr platform::Colour kRed = 0xFF0000;
constexpr platform::Colour kBlack = 0x000000;

class PaintingObject : public FlatUIObject {
public:
    std::function<void(IGraphicsContext&)> paint;
    std::weak_ptr<FlatUIRoot::FlatUIRoot> root;
    int paints = 0;
    bool insidePaintSeen = false;

    void Paint(IGraphicsContext& g, const std::vector<Math::AABB>* rects, int depth, int, int, int,
               int) override {
        ++paints;
        EXPECT_EQ(rects, nullptr);
        EXPECT_EQ(depth, 0);
        if (auto r = root.lock())
            insidePaintSeen = r->InsidePaint;
        if (paint)
            paint(g);
    }
};

struct Linked {
    std::shared_ptr<FlatGLSurface> surface;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
    std::shared_ptr<PaintingObject> top;
};

std::shared_ptr<FlatGLSurface> ShownSurface(int width, int height) {
    platform::EnsureGuiApplication();
    auto surface = std::make_shared<FlatGLSurface>();
    surface->Control().Resize(width, height);
    surface->Control().SetVisible(true);
    return surface;
}

Linked LinkedSurface(int width, int height) {
    Linked linked{ShownSurface(width, height), std::make_shared<FlatUIRoot::FlatUIRoot>(),
                  std::make_shared<PaintingObject>()};
    linked.root->FlatUI = linked.top;
    linked.top->root = linked.root;
    linked.surface->SetFlatUI(linked.root);
    return linked;
}

} // namespace

TEST(FlatGLSurface, UnlinkedSurfacesClearToBlackAndKeepTheirInvalidRectangles) {
    auto surface = ShownSurface(120, 80);
    surface->Invalidate(5, 6, 10, 10, false);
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
    EXPECT_EQ(linked.root->GLSurface, linked.surface);
    EXPECT_EQ(linked.surface->FlatUI(), linked.root);
    linked.top->paint = [](IGraphicsContext& g) {
        g.SetForeColor(kRed);
        g.FillRect(0, 0, g.Width(), g.Height());
    };
    linked.root->Invalidate(10, 10, 10, 10, false);
    EXPECT_EQ(linked.surface->InvalidRects().size(), 1u);
    const auto frame = linked.surface->Control().Grab();
    EXPECT_EQ(frame->Pixel(0, 0), kRed);
    EXPECT_EQ(frame->Pixel(119, 79), kRed);
    EXPECT_TRUE(linked.top->insidePaintSeen);
    EXPECT_FALSE(linked.root->InsidePaint);
    EXPECT_TRUE(linked.surface->InvalidRects().empty());
}

TEST(FlatGLSurface, AResizedSurfaceMapsItsCornersToTheFrameCorners) {
    auto linked = LinkedSurface(200, 100);
    linked.top->paint = [](IGraphicsContext& g) {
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

TEST(FlatGLSurface, TheLinkSurvivesANullRootButNotTheRootsEnd) {
    auto linked = LinkedSurface(60, 40);
    linked.surface->SetFlatUI(nullptr);
    EXPECT_EQ(linked.surface->FlatUI(), linked.root);

    linked.top->paint = [](IGraphicsContext& g) {
        g.SetForeColor(kRed);
        g.FillRect(0, 0, g.Width(), g.Height());
    };
    const auto top = linked.top;
    linked.root.reset();
    EXPECT_EQ(linked.surface->FlatUI(), nullptr);
    linked.surface->Invalidate(0, 0, 5, 5, false);
    const auto frame = linked.surface->Control().Grab();
    EXPECT_EQ(frame->Pixel(10, 10), kBlack);
    EXPECT_EQ(top->paints, 0);
    EXPECT_EQ(linked.surface->InvalidRects().size(), 1u);
}

TEST(FlatGLSurface, APaintThatThrowsLeavesTheRootAbleToInvalidate) {
    auto linked = LinkedSurface(60, 40);
    std::exception_ptr reported;
    platform::SetUnhandledExceptionHandler([&](std::exception_ptr error) { reported = error; });
    linked.top->paint = [](IGraphicsContext&) { throw std::runtime_error("paint failed"); };
    linked.surface->Control().Grab();
    platform::SetUnhandledExceptionHandler(nullptr);
    EXPECT_TRUE(reported);
    EXPECT_FALSE(linked.root->InsidePaint);
    const int before = linked.root->OwnInvalidations();
    linked.root->Invalidate(0, 0, 4, 4, false);
    EXPECT_EQ(linked.root->OwnInvalidations(), before + 1);
}
