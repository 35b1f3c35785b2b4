#pragma once
// The dashboard window, as far as the application object needs it: a window of its own size that
// is placed, shown and closed. Its projects, tutorials and news are not there yet.
#include "platform/Geometry.h"
#include "platform/Window.h"

class DashboardWindow {
public:
    inline static constexpr const char* kTitle = "Dashboard";
    inline static constexpr platform::Size kSize{1000, 640};

    DashboardWindow();

    platform::Size Size() const { return kSize; }
    platform::Rect Bounds() const { return mWindow.Bounds(); }
    void MoveTo(platform::Point topLeft) { mWindow.Move(topLeft.X, topLeft.Y); }
    // Shows the window; a modal one takes all input and returns once it has closed.
    void Show(bool modal);
    void Close() { mWindow.Close(); }
    bool IsVisible() const { return mWindow.IsVisible(); }

private:
    platform::Window mWindow;
};
