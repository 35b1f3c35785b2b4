#pragma once
// The base of every module view: the full-size page the main window shows for one module number.
// The main window makes one view per module and adds it to the root of its interface tree; from
// then on the views switch themselves: each listens for the module-isolated event (3), shows and
// lays itself out below the main top bar its services name when the event names its own module
// and hides itself otherwise, so exactly one module view is visible at a time.
//
// The base gives every module the same frame: it fills its host and follows it on all four sides,
// makes the module's top bar and routes the bar's export and settings requests to the subclass,
// keeps the module's right-hand popup panel between the top bar and the image well (closing it on
// every sub-project load), passes project, sub-project, theme and image-list news on to the
// subclass and the image well, redraws itself when the file-name or warnings display is switched,
// and paints a white background under the subclass's drawing.
//
// A subclass passes the session whose projects it shows (which outlives the view), its module
// number, its fixed id text, true and the services the main window made for its module to the
// constructor, builds its children in Event_OpenSecondary, handing them the session, and paints
// over the white background in Event_Paint. Made with std::make_shared; main thread only.
#include "core/events/EventObject.h"
#include "core/types/Guid.h"
#include "images/browser/FilmStrip.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectKinds.h"
#include "model/project/ProjectSession.h"
#include "modules/framework/ModuleServices.h"
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <string>

class ImageMetaController;
class ImagesSummaryBar;
class MiniMenu;
class ProjectManager;
class ZudodaduTopBar;

class ModuleView : public FlatUIObject, public IModuleView {
public:
    // The white the view is painted on before its subclass draws.
    static constexpr platform::Colour kBackground = 0xFFFFFF;
    // The top menu's place: 17 below the view's top, its anchor 13 left of the right edge.
    static constexpr int kTopMenuTop = 17;
    static constexpr int kTopMenuRightInset = 13;
    static constexpr int kTopMenuHeight = 22;
    static constexpr int kTopMenuSpacing = 4;
    // The right panel overlaps the top bar's lower edge and the well's upper edge by this much.
    static constexpr int kRightPanelOverlap = 2;

    // Registers the view's listeners for ids 3, 2, 4, 6, 8 and 29 (a run without an event bus
    // listens to nothing). A module id that is not a GUID text gives an empty-grouped ModuleId.
    ModuleView(const ProjectSession& session, GlobalDefs::EnumModuleView moduleType,
               const std::string& moduleId, bool resizeOnNavMenuEvent, ModuleServices services = {});
    // Removes the six registrations the constructor made.
    ~ModuleView() override;

    // The project manager whose projects the view shows, and the rest of its session.
    ProjectManager& Session() const { return mSession.Projects(); }
    const ProjectSession& OpenSession() const { return mSession; }
    SettingsManager& Settings() const { return mSession.Settings(); }
    // What the main window made for the view's module.
    const ModuleServices& Services() const { return mServices; }
    // The part of the services a film strip the view makes is handed.
    FilmStrip::Services FilmStripServices() const {
        return {mServices.OpenImageBrowser, mServices.ImportDroppedFiles, mServices.ImageCommands};
    }
    GlobalDefs::EnumModuleView ModuleType() const { return mModuleType; }
    const Guid& ModuleId() const { return mModuleId; }
    bool ResizeOnNavMenuEvent() const { return mResizeOnNavMenuEvent; }

    // Made when the view opens.
    const std::shared_ptr<ZudodaduTopBar>& TopBar() const { return mTopBar; }
    // The image well along the bottom edge, with its controller and summary bar: nothing unless
    // the subclass makes them (in Event_OpenSecondary).
    const std::shared_ptr<FilmStrip>& ImageWell() const { return mImageWell; }
    void SetImageWell(std::shared_ptr<FilmStrip> well) { mImageWell = std::move(well); }
    const std::shared_ptr<ImageMetaController>& ImageWellController() const { return mImageWellController; }
    void SetImageWellController(std::shared_ptr<ImageMetaController> controller) {
        mImageWellController = std::move(controller);
    }
    const std::shared_ptr<ImagesSummaryBar>& ImageWellSummaryBar() const { return mImageWellSummaryBar; }
    void SetImageWellSummaryBar(std::shared_ptr<ImagesSummaryBar> bar) {
        mImageWellSummaryBar = std::move(bar);
    }

    // A mini menu at the top-right corner of `parent` (of the view when nothing is given), added
    // to it and anchored to its right edge; the caller fills and arranges it.
    virtual std::shared_ptr<MiniMenu> AddTopMenu(const std::shared_ptr<FlatUIObject>& parent);

protected:
    // The module's top bar; the base makes a plain one. The view hands it the main window's top
    // bar its services name.
    virtual std::shared_ptr<ZudodaduTopBar> CreateTopBar();
    // A sub-project of that kind was loaded (after the right panel closed); nothing by default.
    virtual void HandleSubprojectLoaded(GlobalDefs::EnumSubProjects kind);
    // The top bar asks for the export or the settings panel; nothing by default. A subclass closes
    // the panel it shows before opening another, keeps the new one in RightPopupPanel, adds it to
    // the top object of the tree (RecursiveParent) and places it with PositionRightPanel.
    virtual void LaunchExportPanel(ZudodaduTopBar& bar, GlobalDefs::EnumSubProjects kind);
    virtual void LaunchSettingsPanel(ZudodaduTopBar& bar, GlobalDefs::EnumSubProjects kind);
    // Ids 7 and 17: the file-name or warnings display was switched.
    virtual void OnRedrawNeeded(const std::shared_ptr<EventObject>& e);
    // Id 6: closes the right panel, shows a sub-project of the view's own module in the top bar,
    // lets the subclass load the sub-project, raises Event_SubProjectLoaded.
    virtual void OnSubProjectLoaded(const std::shared_ptr<EventObject>& e);
    // Flush right, from 2 pixels above the top bar's lower edge to 2 pixels below the image
    // well's upper edge (the view's lower edge without a well). Nothing without a panel.
    virtual void PositionRightPanel();

    // The export or settings panel shown at the right edge; a child of the tree's top object,
    // not of the view. Nothing while none is open.
    const std::shared_ptr<FlatUIObject>& RightPopupPanel() const { return mRightPopupPanel; }
    void SetRightPopupPanel(std::shared_ptr<FlatUIObject> panel) { mRightPopupPanel = std::move(panel); }

    // --- What the view hands on to its subclass -------------------------------------------------

    // Last step of opening: the top bar exists and the redraw listeners are registered.
    virtual void Event_OpenSecondary() {}
    // A loaded project was passed to the top bar and the image well.
    virtual void Event_ProjectLoaded() {}
    // After every change of size, once the right panel was placed again and the view invalidated.
    virtual void Event_ViewResized() {}
    virtual void Event_SubProjectLoaded(GlobalDefs::EnumSubProjects /*kind*/) {}
    // Before the view invalidates itself.
    virtual void Event_ThemeLoaded() {}
    // Each time the view's module is isolated, after the view was shown and laid out; also when
    // it was visible already.
    virtual void Event_ViewActivated() {}

    // The base's handling of the flat object's Open and Resized; subclasses see them as
    // Event_OpenSecondary and Event_ViewResized.
    void Event_Open() final;
    void Event_Resized() final;
    // Removes the redraw listeners made at the opening, so a view closed and opened again is
    // registered once.
    void Event_Close() override;

private:
    void OnIsolateModule(const std::shared_ptr<EventObject>& e);
    void OnNavPanelResized(const std::shared_ptr<EventObject>& e);
    void OnProjectImagesChanged(const std::shared_ptr<EventObject>& e);
    void OnProjectLoaded(const std::shared_ptr<EventObject>& e);
    void OnThemeLoaded(const std::shared_ptr<EventObject>& e);
    // The constructor's registrations, in their order; `add` false removes them.
    void ConstructorListeners(bool add);
    void RedrawListeners(bool add);

    ProjectSession mSession;
    ModuleServices mServices;
    GlobalDefs::EnumModuleView mModuleType;
    Guid mModuleId;
    bool mResizeOnNavMenuEvent = true;
    std::shared_ptr<ZudodaduTopBar> mTopBar;
    std::shared_ptr<FilmStrip> mImageWell;
    std::shared_ptr<ImageMetaController> mImageWellController;
    std::shared_ptr<ImagesSummaryBar> mImageWellSummaryBar;
    std::shared_ptr<FlatUIObject> mRightPopupPanel;
    // What the bus holds weakly for the constructor's registrations: the view cannot hand out
    // references to itself while it is being made, and this goes with it.
    std::shared_ptr<int> mListenerToken = std::make_shared<int>(0);
    bool mRedrawListening = false;
};
