// The OpenGL surface on the screen: its frames reach the window as an ordinary control's paint,
// so a change of a few pixels (a caret's bar) is rendered, painted and flushed as those pixels,
// not as the window; and a repaint the desktop or an overlying control asks for shows the last
// frame without rendering one.
#include "platform/GuiSession.h"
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

#include <functional>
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
