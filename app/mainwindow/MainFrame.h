#pragma once
// The main window of the program. For now it holds no views: it is the window the start-up
// sequence shows last and whose closing ends the run.
#include "app/mainwindow/MainMenuEntries.h"
#include "platform/Desktop.h"
#include "platform/Geometry.h"
#include "platform/Window.h"

#include <memory>
#include <string>
#include <vector>

class MainFrame : public std::enable_shared_from_this<MainFrame>, public MainMenuEntries {
public:
    inline static constexpr const char* kTitle = "Orvix Vuzedido";
    inline static constexpr const char* kShutDown = "Orvix Vuzedido has shut down";

    // The open main window, else a new one (made maximised and hidden, then shown). The window
    // keeps itself while it is open.
    static std::shared_ptr<MainFrame> Instance();
    // The open main window, or nullptr; never makes one.
    static std::shared_ptr<MainFrame> Current();
    // Lets go of the main window at the end of the run, before the event loop's objects go.
    static void ReleaseInstance();
    ~MainFrame();
    MainFrame(const MainFrame&) = delete;
    MainFrame& operator=(const MainFrame&) = delete;

    void Show();
    void Close();
    bool IsVisible() const { return mWindow.IsVisible(); }
    std::string Title() const { return mWindow.Title(); }
    platform::Rect Bounds() const { return mWindow.Bounds(); }
    bool IsWindow(const platform::OpenWindow& window) { return window.Is(mWindow); }

    // The index of the screen that shows the window, of `screens` given in index order: the last
    // one whose left edge lies left of the window's horizontal centre and whose right edge lies
    // right of it, both strictly; 0 when none does.
    static int WhereAmI(const std::vector<platform::Rect>& screens, const platform::Rect& window);
    int WhereAmI() const;

    // The bar the window shows: the application's, as start-up bound it; nothing without one.
    std::shared_ptr<platform::MenuBar> OwnMenuBar() const override { return mMenuBar; }

private:
    MainFrame();
    // Saves the open project unless the run crashed, logs the shutdown and ends the run.
    void Event_Close();

    platform::Window mWindow;
    std::shared_ptr<platform::MenuBar> mMenuBar;
};
