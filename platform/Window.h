#pragma once
// A top-level window of the desktop.
#include <functional>
#include <memory>
#include <string>

namespace platform {

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void SetTitle(const std::string& title);
    std::string Title() const;
    void Resize(int width, int height);
    void Show();
    void ShowMaximized();
    void Close();
    bool IsVisible() const;

    // Called on the main thread after the window has closed, by the user or by Close.
    std::function<void()> OnClosed;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace platform
