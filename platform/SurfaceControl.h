#pragma once
// The host control of a self-drawn interface in a window (see SurfaceHost.h): it shows the
// pictures its client paints at the screen's scale, and hands the desktop's input to the client.
//
// - A press answered false by the client gets neither drags nor release; the pointer moves
//   without a button are reported as moves.
// - Tab reaches the client as a key like any other; the host never moves the focus itself.
// - Exceptions raised by the client are reported (platform::CallGuarded), never passed into the
//   event loop.
#include "platform/SurfaceHost.h"

#include <memory>

namespace platform {

class SurfaceControl final : public SurfaceHost {
public:
    // Needs the GUI application. 300 x 300 until embedded.
    SurfaceControl();
    ~SurfaceControl() override;
    SurfaceControl(const SurfaceControl&) = delete;
    SurfaceControl& operator=(const SurfaceControl&) = delete;

    void SetClient(std::weak_ptr<SurfaceClient> client) override;
    void EmbedWithin(Window& window, const Rect& bounds) override;
    bool IsInWindow() const override;
    std::string WindowTitle() const override;
    Rect WindowBounds() const override;
    Rect Bounds() const override;
    bool IsVisible() const override;
    bool WindowIsActive() const override;
    Point MousePosition() const override;
    void Invalidate(const Rect& area) override;
    void InvalidateAll() override;
    void Refresh() override;
    void SetMouseCursor(std::optional<MouseCursor> cursor) override;
    void TakeFocus() override;
    void ShowToolTip(const std::string& text, Point screenPosition) override;
    void HideToolTip() override;
    // The host holds the keyboard focus for the area and takes the desktop's input method while
    // it shows; the input method places its candidate window at the caret the client gives.
    void ShowTextInput(const Rect& area) override;
    void HideTextInput() override;
    std::optional<Rect> TextInputArea() const override;
    DragAction RunDrag(const DragItem& item, const Rect& area) override;

    void SetVisible(bool visible);
    // Device pixels per interface pixel on the host's screen.
    double DevicePixelRatio() const;
    // What the control shows now, painted afresh, in device pixels (for tests and snapshots).
    std::shared_ptr<Picture> Grab();

private:
    friend class HostWidget;
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace platform
