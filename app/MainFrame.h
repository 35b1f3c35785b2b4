#pragma once
// The main window of the program.
#include "platform/Window.h"

#include <functional>

class MainFrame {
public:
    inline static constexpr const char* kTitle = "Orvix Vuzedido";

    MainFrame();

    void Show();
    void Close();
    bool IsVisible() const { return mWindow.IsVisible(); }
    std::string Title() const { return mWindow.Title(); }

    // Called after the window has closed.
    std::function<void()> OnClosed;

private:
    platform::Window mWindow;
};
