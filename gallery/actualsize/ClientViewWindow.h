#pragma once
// A window of its own beside the main window, holding one flat interface panel for exactly as
// long as the panel lives: the actual-size view's window. It takes the panel's size, or gives the
// panel its own (600 x 400) when the panel has none; the panel follows the window's size.
// Closing the panel closes the window, and closing the window closes the panel, each once.
//
// The window keeps itself alive while it is open; the application closes the windows still open
// before it ends (CloseAll). Made with Create; main thread only. Needs the GUI application.
#include "platform/Window.h"
#include "ui/core/Delegates.h"

#include <memory>
#include <string>
#include <vector>

class FlatUIObject;
namespace FlatUIRoot {
class FlatUIRoot;
}

namespace ClientViewWindow {

class ClientViewWindow : public std::enable_shared_from_this<ClientViewWindow> {
public:
    inline static constexpr const char* kActualSizeView = "Actual Size View";
    static constexpr platform::Size kDesignedSize{600, 400};
    static constexpr platform::Size kMinimumSize{64, 64};
    static constexpr platform::Size kMaximumSize{32000, 32000};

    // The window around the panel, not shown yet (Maximize first, then Show, to open it
    // maximised); `panelClose` is the panel's Close event.
    static std::shared_ptr<ClientViewWindow> Create(const std::shared_ptr<FlatUIObject>& panel,
                                                    Delegates<FlatUIObject&>& panelClose);
    ~ClientViewWindow();
    ClientViewWindow(const ClientViewWindow&) = delete;
    ClientViewWindow& operator=(const ClientViewWindow&) = delete;

    // The windows open now, oldest first.
    static std::vector<std::shared_ptr<ClientViewWindow>> OpenWindows();
    // Closes every open window with its panel.
    static void CloseAll();

    const std::shared_ptr<FlatUIRoot::FlatUIRoot>& FlatUI() const { return mFlatUI; }
    const std::shared_ptr<FlatUIObject>& Panel() const { return mPanel; }
    std::string Title() const { return mWindow.Title(); }
    platform::Size ContentSize() const { return mWindow.ContentSize(); }
    bool IsVisible() const { return mWindow.IsVisible(); }
    // Whether the window has the keyboard.
    bool IsActive() const { return mWindow.IsActive(); }
    bool IsClosed() const { return mClosed; }
    // The size of the screen's available area; a shown window is maximised at once.
    void Maximize() { mWindow.Maximize(); }
    // Shown in front with the keyboard: without a window manager the window the user came from
    // would keep it, and the keys typed into the view would act there.
    void Show() {
        mWindow.Show();
        mWindow.Activate();
    }
    void Resize(int width, int height) { mWindow.Resize(width, height); }
    // Closes the window and with it the panel.
    void Close();

private:
    ClientViewWindow() = default;
    // The panel closes, or the window did: both go, once.
    void Closing(bool panelClosing);

    platform::Window mWindow;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> mFlatUI;
    std::shared_ptr<FlatUIObject> mPanel;
    bool mClosed = false;
};

} // namespace ClientViewWindow
