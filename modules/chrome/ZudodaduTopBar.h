#pragma once
// The top bar of every design module view: the module top bar (the open sub-project's black
// module picture and name) with four module buttons centred in it, album, gallery, collage and
// image brander in that order. A module button opens, below itself, the sub-module panel that
// lists the open project's sub-projects of its kind; while a panel is open any module button
// closes it (and opens nothing). The button of the listed kind is black while a panel is open,
// else the button of the active sub-project's kind; the others are grey.
//
// While the bar has an active sub-project it holds the main top bar's Export, Settings and Order
// callbacks (the bar whose sub-project was set last holds them; a bar set to none clears them,
// which hides the three buttons). Export and Settings come back to the owner as ExportRequest and
// ShowSettingsRequest with the sub-project's kind, only while the project manager has a current
// sub-project. Every update of a sub-project (event 25) refreshes the bar.
//
// Owners make it, attach their request handlers, add it to the view, set ProjectPreview on every
// project load and ActiveSubProject on every sub-project load. Made with std::make_shared; main
// thread only.
#include "model/project/ProjectKinds.h"
#include "modules/chrome/ModuleTopBar.h"
#include "ui/core/Delegates.h"

#include <memory>

class EventObject;
class MainTopBar;
class ProjectManager;
class ProjectPreview;
class SubModulePanel;

class ZudodaduTopBar : public ModuleTopBar {
public:
    using RequestDelegates = Delegates<ZudodaduTopBar&, GlobalDefs::EnumSubProjects>;

    // Works on the sub-projects of `projects`, which outlives the bar. Listens for event 25 (when
    // the program has an event bus) until it goes.
    explicit ZudodaduTopBar(ProjectManager& projects);
    ~ZudodaduTopBar() override;

    const std::shared_ptr<FlatUIImageButton>& AlbumButton() const { return mAlbumButton; }
    const std::shared_ptr<FlatUIImageButton>& GalleryButton() const { return mGalleryButton; }
    const std::shared_ptr<FlatUIImageButton>& CollageButton() const { return mCollageButton; }
    const std::shared_ptr<FlatUIImageButton>& BranderButton() const { return mBranderButton; }
    // The open sub-module panel, a child of the tree's top object; nothing while none is open.
    const std::shared_ptr<SubModulePanel>& ModuleItemsPanel() const { return mModuleItemsPanel; }

    // The open project's summary, which the panels list; nothing before a project is loaded.
    // Setting it closes an open panel, then UpdateUI.
    const std::shared_ptr<::ProjectPreview>& ProjectPreview() const { return mProjectPreview; }
    void SetProjectPreview(std::shared_ptr<::ProjectPreview> preview);

    // The picture each module button shows now: black or grey, as the bar's rule says.
    std::shared_ptr<platform::Picture> ABIcon() const;
    std::shared_ptr<platform::Picture> GDIcon() const;
    std::shared_ptr<platform::Picture> BCIcon() const;
    std::shared_ptr<platform::Picture> IBIcon() const;

    // The base's UpdateUI, the module buttons' pictures, then UIUpdated.
    void UpdateUI() override;
    // Closes the open panel, if any, and forgets it.
    virtual void CloseSubModulePanel();
    // Closes the open panel (opening none); otherwise, with a project preview, reads the
    // project's sub-projects again and opens the panel of that kind centred on x (root
    // coordinates), overlapping the bar's lower edge by 4 pixels, in front of every view, with
    // the focus. Without a preview nothing happens.
    virtual void ToggleSubProjectsPanel(GlobalDefs::EnumSubProjects kind, int x);

    // The main window's top bar whose callbacks the bar holds while it has an active sub-project;
    // the module view that makes the bar hands it on. Nothing: the bar holds no callbacks.
    const std::weak_ptr<MainTopBar>& MainBar() const { return mMainBar; }
    void SetMainBar(std::weak_ptr<MainTopBar> bar) { mMainBar = std::move(bar); }

    // The main top bar's Export and Settings buttons: the request with the active sub-project's
    // kind; nothing without one, or while the project manager has no current sub-project.
    void LaunchExportPanel();
    void LaunchSettingsPanel();

    // Raised with the bar and the active sub-project's kind.
    RequestDelegates& ExportRequest() { return mExportRequest; }
    RequestDelegates& ShowSettingsRequest() { return mShowSettingsRequest; }
    // Raised at the end of every UpdateUI.
    Delegates<ZudodaduTopBar&>& UIUpdated() { return mUIUpdated; }

protected:
    // The project manager the bar works on.
    ProjectManager& Projects() const { return mProjects; }
    void Event_Open() override;
    // UpdateUI, then hands the main top bar this bar's callbacks (or clears them without a
    // sub-project) and repaints it.
    void OnSubProjectSet() override;
    // The four buttons centred as a group 4 w + 3 s wide (w the collage picture's width, s the
    // button spacing), each at its own picture's size, s apart; the group is never shrunk.
    void PositionControls() override;
    // The name ends short of the first module button.
    int NameRoomRight() const override;
    // A click on a module button: the panel of its kind under the button's centre.
    virtual void HandleSubModuleButtonClicked(FlatUIImageButton& button);

private:
    std::shared_ptr<platform::Picture> IconFor(GlobalDefs::EnumSubProjects kind) const;
    void HandleSubModulePanelClosed();
    void OnSubProjectUpdated(const std::shared_ptr<EventObject>& e);
    void Listen(bool add);

    ProjectManager& mProjects;
    std::weak_ptr<MainTopBar> mMainBar;
    std::shared_ptr<FlatUIImageButton> mAlbumButton;
    std::shared_ptr<FlatUIImageButton> mBranderButton;
    std::shared_ptr<FlatUIImageButton> mGalleryButton;
    std::shared_ptr<FlatUIImageButton> mCollageButton;
    std::shared_ptr<SubModulePanel> mModuleItemsPanel;
    std::shared_ptr<::ProjectPreview> mProjectPreview;
    RequestDelegates mExportRequest;
    RequestDelegates mShowSettingsRequest;
    Delegates<ZudodaduTopBar&> mUIUpdated;
    // What the bus holds weakly for the registration made while the bar is being made.
    std::shared_ptr<int> mListenerToken = std::make_shared<int>(0);
};
