#pragma once
// The dark strip, 57 pixels high, across the top of the main window above whichever module view
// shows: the product logo and title at its left and up to three icon buttons at its right
// (Export, Order, Settings), each shown only while a callback for it is set. The designer top bar
// of the active design module sets the callbacks and clears them when it has no sub-project.
//
// It is also the switchboard for project-level actions: when a project loads it reopens the
// sub-project used last in it (or the get-started module for a project without any), it passes
// every sub-project load on as event 12 (the images in use are recounted), and it offers the new
// project, album, gallery, order and image-finder commands to the menus.
//
// One per run: the main window makes it, keeps it as MainNavBar, registers it with SetInstance
// and adds it to its interface tree after the module views. Made with std::make_shared; main
// thread only.
#include "core/events/EventObject.h"
#include "ui/core/FlatUIObject.h"

#include <functional>
#include <memory>

class Texture;
class FlatUILabel;
namespace v7Controls {
class Button;
}

class MainTopBar : public FlatUIObject {
public:
    using SimpleDelegate = std::function<void()>;

    inline static constexpr const char* kOrvixZudodadu = "ORVIX ZUDODADU";
    static constexpr int kHeight = 57;
    static constexpr platform::Colour kBackColor = 0x333333;
    static constexpr platform::Colour kIconTint = 0xFFFFFF;
    // The logo's square at the left, and where the title starts.
    static constexpr platform::Rect kLogoSquare{13, 13, 30, 30};
    static constexpr int kTitleLeft = 60;
    // Room the title leaves at the bar's right for the buttons.
    static constexpr int kTitleRightRoom = 340;
    static constexpr double kTitleFontSize = 14;

    // The main window's top bar; the main window is made when there is none. Raises FException
    // when the window was left without a bar (the run is quitting to install an update).
    // The bar the main window registered; throws FException while there is none (no main window,
    // or it was closed). The registration is weak: the main window owns the bar.
    static MainTopBar& Instance();
    static void SetInstance(const std::shared_ptr<MainTopBar>& bar);
    // The registered bar; nothing while there is none (a view made before or without the window).
    static std::shared_ptr<MainTopBar> Registered();

    // Registers for the project-loaded (4) and sub-project-loaded (6) events.
    MainTopBar();

    // Made when the bar opens.
    const std::shared_ptr<FlatUILabel>& ProjectNameLabel() const { return mProjectNameLabel; }
    const std::shared_ptr<Texture>& OrvixLogoTexture() const { return mOrvixLogoTexture; }
    const std::shared_ptr<v7Controls::Button>& ExportButton() const { return mExportButton; }
    const std::shared_ptr<v7Controls::Button>& OrderButton() const { return mOrderButton; }
    const std::shared_ptr<v7Controls::Button>& SettingsButton() const { return mSettingsButton; }

    // Setting a callback (or nothing, to hide its button) lays the buttons out again at once.
    const SimpleDelegate& ExportCallback() const { return mExportCallback; }
    void SetExportCallback(SimpleDelegate callback);
    const SimpleDelegate& OrderCallback() const { return mOrderCallback; }
    void SetOrderCallback(SimpleDelegate callback);
    const SimpleDelegate& SettingsCallback() const { return mSettingsCallback; }
    void SetSettingsCallback(SimpleDelegate callback);

    // From the right edge leftwards: Export, Order, Settings, each shown only with its callback,
    // H/2 apart and H/2 from the edge (H the bar's height), centred vertically. Nothing before
    // the bar has opened.
    virtual void ArrangeButtons();

    // Asks for and creates a new project; whether one was created.
    virtual bool NewProject();
    // With false: the current album's size settings (the new-album wizard on it).
    virtual void HandleCreateAlbum(bool isNew);
    // Saves the project ("Saving") and orders the current album or gallery.
    virtual void HandleDirectOrder();
    // The image finder; with false its finder steps, not the new-project steps.
    virtual void LaunchImageFinder(bool newProject);

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_Resized() override;

    // Id 19: a new sub-project was asked for. The new-sub-project flows are not built yet: the
    // request is logged and goes no further.
    virtual void NewProjectItemRequested(const std::shared_ptr<EventObject>& e);
    virtual void OnExportButtonClicked(v7Controls::Button& button);
    virtual void OnOrderButtonClicked(v7Controls::Button& button);
    virtual void OnSettingsButtonClicked(v7Controls::Button& button);

private:
    void OnProjectLoaded(const std::shared_ptr<EventObject>& e);
    void OnSubProjectLoaded(const std::shared_ptr<EventObject>& e);
    // A white icon button of the picture's size whose Action runs `clicked`.
    std::shared_ptr<v7Controls::Button> MakeIconButton(const std::shared_ptr<platform::Picture>& picture,
                                                       void (MainTopBar::*clicked)(v7Controls::Button&));

    std::shared_ptr<FlatUILabel> mProjectNameLabel;
    std::shared_ptr<Texture> mOrvixLogoTexture;
    std::shared_ptr<v7Controls::Button> mExportButton;
    std::shared_ptr<v7Controls::Button> mOrderButton;
    std::shared_ptr<v7Controls::Button> mSettingsButton;
    SimpleDelegate mExportCallback;
    SimpleDelegate mOrderCallback;
    SimpleDelegate mSettingsCallback;
    // What the bus holds weakly for the constructor's registrations (the bar is not shared yet).
    std::shared_ptr<int> mListenerToken = std::make_shared<int>(0);
};
