#pragma once
// The start dashboard: a fixed window of 910 x 514 titled "Welcome to Orvix Vuzedido". Its left
// side is the DashboardPanel (new, open and import project, recent projects); its right side
// tells what is new and, under it, two links open the tutorials page and the What's New page in
// the user's browser. It closes with Escape and when its panel closes; it has no close button of
// its own. Dragging its bare ground moves it. The application object makes it, places it and
// keeps the one open (App::ShowDashboard). Main thread only; needs the GUI application.
#include "platform/Colour.h"
#include "platform/Geometry.h"
#include "platform/Window.h"

#include <memory>
#include <string>

class DashboardPanel;
class FlatUIButton;
namespace FlatUIRoot {
class FlatUIRoot;
}

class DashboardWindow {
public:
    inline static constexpr const char* kTitle = "Welcome to Orvix Vuzedido";
    inline static constexpr const char* kV7Tutorials = "V7 Tutorials";
    inline static constexpr const char* kWhatsNew = "What\u2019s New";
    inline static constexpr const char* kWhatsNewText =
        "New features, tips and the latest tutorials for Orvix Vuzedido are on our web site. Choose "
        "\u201cWhat\u2019s New\u201d below to read about this version, or \u201cV7 Tutorials\u201d to watch "
        "the tutorials.";
    static constexpr platform::Size kSize{910, 514};
    static constexpr platform::Colour kBackColor = 0xE6E6E6;
    // The theme orange darkened until it reads clearly on the window's grey; darker again under
    // the pointer.
    static constexpr platform::Colour kLinkLabelColor = 0xA94718;
    static constexpr platform::Colour kLinkHoverColor = 0x7F3512;
    static constexpr int kPanelWidth = 440;

    DashboardWindow();
    ~DashboardWindow();
    DashboardWindow(const DashboardWindow&) = delete;
    DashboardWindow& operator=(const DashboardWindow&) = delete;

    platform::Size Size() const { return kSize; }
    platform::Rect Bounds() const { return mWindow.Bounds(); }
    void MoveTo(platform::Point topLeft) { mWindow.Move(topLeft.X, topLeft.Y); }
    // Shows the window; a modal one takes all input and returns once it has closed.
    void Show(bool modal);
    void Close() { mWindow.Close(); }
    bool IsVisible() const { return mWindow.IsVisible(); }

    const std::shared_ptr<DashboardPanel>& MainPanel() const { return mMainPanel; }
    const std::shared_ptr<FlatUIRoot::FlatUIRoot>& FlatUI() const { return mFlatUI; }
    const std::shared_ptr<FlatUIButton>& WhatsNewLabel() const { return mWhatsNewLabel; }
    const std::shared_ptr<FlatUIButton>& V7TutorialsLabel() const { return mV7TutorialsLabel; }

private:
    // Declared first, so that it outlives the root embedded in it.
    platform::Window mWindow;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> mFlatUI;
    std::shared_ptr<DashboardPanel> mMainPanel;
    std::shared_ptr<FlatUIButton> mWhatsNewLabel;
    std::shared_ptr<FlatUIButton> mV7TutorialsLabel;
    int mPanelClosedHandler = 0;
};
