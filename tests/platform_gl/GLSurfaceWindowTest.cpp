// The OpenGL surface on the screen: its frames reach the window as an ordinary control's paint,
// so a change of a few pixels (a caret's bar) is rendered, painted and flushed as those pixels,
// not as the window; and a repaint the desktop or an overlying control asks for shows the last
// frame without rendering one.
#include "platform/GuiSession.h"
#include "platform/Picture.h"
#include "platform/gl/GL.h"
#include "platform/gl/GLSurface.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

void RunEventsUntil(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

void RunEventsFor(int milliseconds) {
    RunEventsUntil([] { return false; }, milliseconds);
}

// The areas a widget was painted in.
class PaintRecorder final : public QObject {
public:
    std::vector<QRegion> painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
};

QWidget* ShownWindowOfSize(const QSize& size) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->size() == size)
            return widget;
    return nullptr;
}

constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kGreen = 0xff00ff00;

} // namespace

TEST(GLSurfaceWindow, ACaretsBarIsRenderedPaintedAndFlushedAloneAndARepaintRendersNothing) {
    platform::EnsureGuiApplication();
    ASSERT_TRUE(platform::GLSurface::CanBeMade());
    platform::GLSurface surface;
    const platform::Rect bar{40, 30, 3, 18};
    bool barOnly = false;
    int renders = 0;
    surface.OnResized = [&] { platform::gl::SetPixelProjection(surface.Width(), surface.Height()); };
    surface.OnRender = [&] {
        ++renders;
        const platform::Rect area = barOnly ? bar : platform::Rect{0, 0, surface.Width(), surface.Height()};
        // Colour with no alpha: laid over the frame, it replaces it.
        const platform::gl::Rgba colour =
            barOnly ? platform::gl::Rgba{0, 1, 0, 0} : platform::gl::Rgba{1, 0, 0, 0};
        platform::gl::FillQuad(static_cast<float>(area.Left), static_cast<float>(area.Top),
                               static_cast<float>(area.Right()), static_cast<float>(area.Bottom()), colour,
                               platform::gl::BlendMode::ScaledColourOverFrame);
        return area;
    };
    surface.Resize(200, 120);
    surface.SetVisible(true);
    QWidget* window = ShownWindowOfSize({200, 120});
    ASSERT_NE(window, nullptr);
    RunEventsUntil(
        [&] { return renders > 0 && window->windowHandle() && window->windowHandle()->isExposed(); }, 5000);
    EXPECT_EQ(renders, 1) << "the window's first paints rendered more than one frame";
    // A window the toolkit composites with OpenGL draws the whole window again at every flush.
    EXPECT_EQ(window->windowHandle()->surfaceType(), QSurface::RasterSurface)
        << "the window holding the surface is composited with OpenGL";

    PaintRecorder recorder;
    window->installEventFilter(&recorder);
    barOnly = true;
    const int shownRenders = renders;
    surface.Invalidate(bar);
    RunEventsUntil([&] { return !recorder.painted.empty(); }, 2000);
    RunEventsFor(100);
    EXPECT_EQ(renders, shownRenders + 1);
    ASSERT_FALSE(recorder.painted.empty());
    for (const QRegion& region : recorder.painted)
        EXPECT_EQ(region.boundingRect(), QRect(bar.Left, bar.Top, bar.Width, bar.Height));
    const QImage shown = window->grab().toImage();
    EXPECT_EQ(shown.pixel(41, 35), kGreen);
    EXPECT_EQ(shown.pixel(10, 10), kRed) << "the window lost the last frame around the bar";
    EXPECT_EQ(shown.pixel(199, 119), kRed);

    // The desktop's or an overlying control's repaint shows the last frame as it is.
    recorder.painted.clear();
    window->update();
    RunEventsUntil([&] { return !recorder.painted.empty(); }, 2000);
    EXPECT_EQ(renders, shownRenders + 1) << "a repaint with nothing invalidated rendered a frame";
    const QImage again = window->grab().toImage();
    EXPECT_EQ(again.pixel(41, 35), kGreen);
    EXPECT_EQ(again.pixel(10, 10), kRed);
}

namespace {

// Every pixel of a picture (0xAARRGGBB), row by row.
std::vector<std::uint32_t> PixelsOf(const platform::Picture& picture) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < picture.Height(); ++y)
        pixels.insert(pixels.end(), picture.Row(y), picture.Row(y) + picture.Width());
    return pixels;
}

std::vector<std::uint32_t> PixelsOf(const QImage& image) {
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < opaque.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(opaque.constScanLine(y));
        pixels.insert(pixels.end(), row, row + opaque.width());
    }
    return pixels;
}

} // namespace

// What a render drew reaches the window, the last frame and a grab exactly as drawn: rows in their
// order, every pixel opaque though the fills' blending leaves the frame's alpha translucent, for a
// whole frame and for a part of one.
TEST(GLSurfaceWindow, TheShownFrameIsTheDrawnFrameRowForRowWholeOrInPart) {
    platform::EnsureGuiApplication();
    ASSERT_TRUE(platform::GLSurface::CanBeMade());
    platform::GLSurface surface;
    constexpr int kWidth = 160;
    constexpr int kHeight = 90;
    // A band across the top, a translucent square lower left, a bar drawn alone later: no row
    // mirrors another.
    const platform::Rect band{0, 0, kWidth, 10};
    const platform::Rect square{8, 50, 30, 30};
    const platform::Rect bar{120, 60, 4, 20};
    bool barOnly = false;
    int renders = 0;
    surface.OnResized = [&] { platform::gl::SetPixelProjection(surface.Width(), surface.Height()); };
    const auto fill = [](const platform::Rect& r, platform::gl::Rgba colour) {
        platform::gl::FillQuad(static_cast<float>(r.Left), static_cast<float>(r.Top),
                               static_cast<float>(r.Right()), static_cast<float>(r.Bottom()), colour,
                               platform::gl::BlendMode::ScaledColourOverFrame);
    };
    surface.OnRender = [&] {
        ++renders;
        if (barOnly) {
            fill(bar, {0, 0, 1, 0});
            return bar;
        }
        platform::gl::EnableBlending();
        fill({0, 0, kWidth, kHeight}, {0, 0, 0, 0});
        fill(band, {1, 0, 0, 0});
        // Green laid half over the frame: the blend leaves alpha 0.5 in the frame.
        fill(square, {0, 0.4f, 0, 0.5f});
        return platform::Rect{0, 0, kWidth, kHeight};
    };
    surface.Resize(kWidth, kHeight);
    surface.SetVisible(true);
    QWidget* window = ShownWindowOfSize({kWidth, kHeight});
    ASSERT_NE(window, nullptr);
    RunEventsUntil(
        [&] { return renders > 0 && window->windowHandle() && window->windowHandle()->isExposed(); }, 5000);
    ASSERT_GT(renders, 0);

    const auto expectShownAsDrawn = [&](const char* which) {
        SCOPED_TRACE(which);
        const auto last = surface.LastFrame();
        ASSERT_NE(last, nullptr);
        ASSERT_EQ(last->Width(), kWidth);
        ASSERT_EQ(last->Height(), kHeight);
        const auto pixels = PixelsOf(*last);
        const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * kWidth + x)]; };
        EXPECT_EQ(at(0, 0), kRed);
        EXPECT_EQ(at(kWidth - 1, band.Bottom() - 1), kRed);
        EXPECT_EQ(at(0, band.Bottom()), 0xff000000u) << "the rows arrived in another order";
        EXPECT_EQ(at(square.Left + 1, square.Top + 1), 0xff006600u);
        EXPECT_EQ(at(square.Left + 1, square.Top - 1), 0xff000000u);
        EXPECT_EQ(at(kWidth - 1, kHeight - 1), 0xff000000u);
        EXPECT_EQ(at(bar.Left, bar.Top), barOnly ? 0xff0000ffu : 0xff000000u);
        for (const std::uint32_t pixel : pixels)
            ASSERT_EQ(pixel >> 24, 0xffu) << "a pixel of the shown frame is not opaque";
        EXPECT_EQ(PixelsOf(window->grab().toImage()), pixels) << "the window shows another frame";
    };
    expectShownAsDrawn("the whole frame");

    barOnly = true;
    const int shownRenders = renders;
    surface.Invalidate(bar);
    RunEventsUntil([&] { return renders > shownRenders; }, 2000);
    RunEventsFor(100);
    ASSERT_EQ(renders, shownRenders + 1);
    expectShownAsDrawn("a part rendered alone");

    const auto grabbed = surface.Grab();
    ASSERT_NE(grabbed, nullptr);
    EXPECT_EQ(PixelsOf(*grabbed), PixelsOf(*surface.LastFrame())) << "a grab differs from the shown frame";
}

// A render may queue work for after its frame (the rest of a long film strip): the surface tells
// that the frame is shown as soon as the window has flushed it, not once that work has run.
TEST(GLSurfaceWindow, AFrameIsToldShownBeforeTheWorkItsRenderQueued) {
    platform::EnsureGuiApplication();
    ASSERT_TRUE(platform::GLSurface::CanBeMade());
    platform::GLSurface surface;
    std::vector<std::string> happened;
    surface.OnResized = [&] { platform::gl::SetPixelProjection(surface.Width(), surface.Height()); };
    surface.OnRender = [&] {
        happened.push_back("rendered");
        QMetaObject::invokeMethod(
            qApp, [&] { happened.push_back("queued work"); }, Qt::QueuedConnection);
        platform::gl::FillQuad(0, 0, static_cast<float>(surface.Width()),
                               static_cast<float>(surface.Height()), {1, 0, 0, 0},
                               platform::gl::BlendMode::ScaledColourOverFrame);
        return platform::Rect{0, 0, surface.Width(), surface.Height()};
    };
    surface.OnPresented = [&] { happened.push_back("presented"); };
    surface.Resize(120, 80);
    surface.SetVisible(true);
    RunEventsUntil([&] { return happened.size() >= 3; }, 5000);
    ASSERT_GE(happened.size(), 3u);
    EXPECT_EQ(std::vector(happened.begin(), happened.begin() + 3),
              (std::vector<std::string>{"rendered", "presented", "queued work"}));
}
