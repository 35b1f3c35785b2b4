#pragma once
// A window control drawn with OpenGL (compatibility profile, immediate mode). Its actions run
// on the main thread with its OpenGL context current: open once, before the first render;
// resized at every size change, before the render that follows; render whenever the control
// repaints after Invalidate, answering the area of the frame it drew (in units; all of it when
// unsure), which is all the window shows of that render. A render finds the frame as the last
// one left it, unless the surface was opened or resized since.
#include "platform/Geometry.h"
#include "platform/Picture.h"

#include <functional>
#include <memory>

namespace platform {

class Window;

class GLSurface {
public:
    // Needs the GUI application (EnsureGuiApplication or platform::Application).
    GLSurface();
    // Whether the desktop can show such a surface in a window: false on platforms that draw
    // windows only in software (offscreen, minimal, framebuffer) and where no OpenGL context can
    // be made current. Such a surface there never paints, and the event loop fails on it: a
    // window then paints its interface in software instead. Asked once per run; needs the GUI
    // application.
    static bool CanBeMade();
    ~GLSurface();
    GLSurface(const GLSurface&) = delete;
    GLSurface& operator=(const GLSurface&) = delete;

    std::function<void()> OnOpen;
    std::function<Rect()> OnRender;
    std::function<void()> OnResized;
    // After a rendered frame has reached the desktop: the window holding the surface has composed
    // it and swapped its buffers, so the frame is what the screen shows.
    std::function<void()> OnPresented;

    int Width() const;
    int Height() const;
    // Places it in the window's content at (left, top); until then it is a window of its own.
    void EmbedWithin(Window& window, int left, int top, int width, int height);
    // Keeps the surface's distance to all four edges of the window it is embedded in as the
    // window is resized (call after EmbedWithin).
    void FollowWindow();
    void Resize(int width, int height);
    void SetVisible(bool visible);
    bool IsVisible() const;
    void SetEnabled(bool enabled);
    bool IsEnabled() const;
    // Marks the whole surface for repainting; one render follows any number of calls.
    void Invalidate();
    // Asks for a render, after which the window repaints `area` (units) at least.
    void Invalidate(const Rect& area);
    // Renders a frame now and returns it (for tests and snapshots).
    std::shared_ptr<Picture> Grab();
    // The frame rendered last, read back as it was presented, without rendering again; nothing
    // while the surface has no OpenGL frame (not yet shown).
    std::shared_ptr<Picture> LastFrame();

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

namespace gl {

// An OpenGL context of its own over an off-screen frame of width x height units, for drawing
// without a window (tests, snapshots). Made current on construction, with the surface's pixel
// projection. The frame has devicePixelRatio pixels per unit each way, as a window's surface on a
// HiDPI screen has; Width and Height are in units, ReadPixels gives every pixel.
class OffscreenTarget {
public:
    // Raises std::runtime_error when the platform offers no OpenGL.
    OffscreenTarget(int width, int height, int devicePixelRatio = 1);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    int Width() const;
    int Height() const;
    void MakeCurrent();
    void DoneCurrent();
    // The frame as an opaque picture.
    std::shared_ptr<Picture> ReadPixels();

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace gl
} // namespace platform
