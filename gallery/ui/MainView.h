#pragma once
// The wall gallery's module view (module 6). It shows the current gallery in one of three modes,
// each a full-size container of its own controls, exactly one visible once a mode was entered:
//
// - wall mode: one wall of the gallery over its room photograph (WallView) with the wall-tool
//   menu above its top-right corner (layouts, shuffle, pin layout, colour filter, pricing, actual
//   size), the material and wrap menu at the top left, the "Add Gallery" button and the room
//   arrows beside the wall;
// - canvas mode: the content page of one canvas of the wall on a design canvas;
// - planner mode: every wall of the gallery as a page of the gallery planner.
//
// Around them it always shows the module's top bar with its "Lab" button, the "View" button, the
// share button (wall and canvas mode) and the film strip of the project's images and of the room
// photographs. Activation chooses the mode again: wall mode for a gallery with one wall, planner
// mode otherwise. The undo history follows the mode: the current wall in wall and canvas mode, the
// gallery in planner mode; every room change starts a fresh history on the new room.
//
// The wall mode's menus (materials, wraps, colour filter, lab consistency) are GalleryWallMenus,
// its commands, rooms and buttons GalleryWallActions, its keys GalleryKeys. Catalogue and project
// database failures are shown as a notice and leave the view working.
//
// The view stands on the design-module skeleton (CanvasModuleView): the menu bar's undo, redo and
// copy-list commands, the undo, redo and file-name keys, the export panel's toggle, the canvas of
// canvas mode with its menu, the room arrows (placed beside the wall), the share button under the
// top bar and the film strip (GDFilmstrip, with the rooms). The gallery's own rules go through the
// skeleton's hooks: a second export request only closes the export panel, even one that closed
// itself; the settings request opens the lab's product pricing. The parts other modules provide
// come with the view's GalleryViewServices; the copy list, the export panel and sharing with its
// ModuleServices. An empty service leaves its command doing nothing (planner mode then shows an
// empty page). Made with std::make_shared and added to the main window's tree; main thread only.
#include "core/types/Guid.h"
#include "gallery/ui/GalleryViewServices.h"
#include "modules/framework/CanvasModuleView.h"
#include "platform/Colour.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CanvasContent;
class GenericPlannerView;
class Image;
namespace platform {
class Picture;
}
namespace GD::Data {
class CanvasData;
class GalleryData;
class WallData;
} // namespace GD::Data

namespace GD::UI {

class GDFilmstrip;
class GalleryKeys;
class GalleryWallActions;
class GalleryWallMenus;
class WallView;

class MainView : public CanvasModuleView {
public:
    inline static constexpr const char* kModuleId = "938C91A8-9039-4BBD-9CC8-144B41C34272";

    // The menu commands that reach the view as bus events named by the menu item's caption.
    inline static constexpr const char* kViewSizesEvent = "Toggle Visible Sizes";

    inline static constexpr const char* kActualSizeView = "Actual Size";
    inline static constexpr const char* kActualSizeViewToolTip =
        "Preview the wall art at actual size. Accuracy requires Orvix Vuzedido to be calibrated to the "
        "display.";
    inline static constexpr const char* kAddRoom = "Add Gallery";
    inline static constexpr const char* kAddRoomToolTip = "Add a new room to the collection.";
    inline static constexpr const char* kColorWrap = "Color Wrap";
    inline static constexpr const char* kImageWrap = "Image Wrap";
    inline static constexpr const char* kMaterialDropDownToolTip =
        "Choose the material for your prints, and the depth of the canvas wrap, if applicable.";
    inline static constexpr const char* kNewLayoutName = "(Saved Layout)";
    inline static constexpr const char* kPricingToolTip = "View and set product pricing.";
    inline static constexpr const char* kPrintLab = "Lab";
    inline static constexpr const char* kView = "View";
    inline static constexpr const char* kViewToolTip = "Toggle between planner and designer view";
    inline static constexpr const char* kWrapColorButtonToolTip =
        "Choose the solid color to print on the sides of the canvas wrap.";
    inline static constexpr const char* kWrapDropDownToolTip =
        "Choose what to print on the sides of the canvas. An image wrap stretches your images over the sides "
        "of the canvas, while a color wrap fills the sides of the canvas with a solid color.";
    inline static constexpr const char* kLayouts = "Layouts";
    inline static constexpr const char* kLayoutsToolTip = "See quick design layout options.";
    inline static constexpr const char* kShuffleToolTip =
        "Click to rearrange the canvases while maintaining the existing layout";
    inline static constexpr const char* kPinLayoutToolTip = "Pin this layout to \"My Designs\"";
    inline static constexpr const char* kColorFilterToolTip = "Apply BW or Sepia Filter";
    inline static constexpr const char* kPagePinned =
        "This design has been saved to \"My Designs\" in the Quick Design Picker. Reproduce this design with "
        "any number of images.";
    inline static constexpr const char* kTooManyPagesPinned =
        "Saved designs are limited to 50. This is due to both stress on computer memory and the fact that "
        "you "
        "can use any number of images in one single design. Please remove some saved designs in order to add "
        "new designs.";
    inline static constexpr const char* kCommonSizesNotice =
        "The lab offers no wall-art sizes for this material, so the wall offers common canvas sizes. Choose "
        "a "
        "lab with wall-art sizes with the Lab button to order the wall.";
    inline static constexpr const char* kDatabaseErrorNotice =
        "The gallery could not be brought up to date: ";
    inline static constexpr const char* kNotSwitching =
        "Not switching to Vuzedido view because no Wall is available to switch to";

    inline static constexpr double kPinnedNoticeSeconds = 6;
    inline static constexpr double kTooManyNoticeSeconds = 7;
    inline static constexpr double kErrorNoticeSeconds = 6;
    // Free space round the wall or canvas, in each direction, and the extra space above it.
    inline static constexpr int kWallMargin = 80;
    inline static constexpr int kTopExtraCanvasSpacing = 20;
    // The grey bands behind the top bar and the film strip.
    inline static constexpr int kBandHeight = 50;
    inline static constexpr platform::Colour kBandColor = 0x808080;
    inline static constexpr int kFacebookImageSize = 2400;

    using PlannerParts = GalleryViewServices::PlannerParts;

    // ---- The view ------------------------------------------------------------------------------

    // Shows the galleries of `session`, which outlives the view. Without a share service the view
    // has no share button; without a copy-list or export service those commands do nothing.
    explicit MainView(const ProjectSession& session, ModuleServices services = {},
                      GalleryViewServices gallery = {});
    ~MainView() override;

    GalleryWallMenus& Menus() const { return *mMenus; }
    GalleryWallActions& Actions() const { return *mActions; }
    const std::shared_ptr<WallView>& WallViewControl() const { return mWallView; }
    const std::shared_ptr<GenericPlannerView>& Planner() const { return mPlanner.view; }
    const std::shared_ptr<FlatUIObject>& ZudodaduViewObjects() const { return mZudodaduViewObjects; }
    const std::shared_ptr<FlatUIObject>& CanvasViewObjects() const { return mCanvasViewObjects; }
    const std::shared_ptr<FlatUIObject>& PlannerViewObjects() const { return mPlannerViewObjects; }
    std::shared_ptr<GDFilmstrip> Filmstrip() const;

    std::shared_ptr<Data::GalleryData> CurrentGallery() const;
    // The wall shown; setting one shows it and centres it.
    std::shared_ptr<Data::WallData> CurrentWall() const;
    void SetCurrentWall(std::shared_ptr<Data::WallData> wall);
    // Notes the room shown and the mode, the wall or the planner, as the place the gallery reopens
    // on (ShownPlace); canvas mode counts as its room's wall.
    void NotePlace();

    // Modes. The wall mode needs a current wall and a gallery with walls (else it logs
    // kNotSwitching and changes nothing); it shows the gallery's first wall when the current one is
    // not the gallery's.
    bool InCanvasMode() const;
    bool InWallMode() const;
    void SwitchToZudodaduView();
    void SwitchToPlannerView();
    void OnViewButton();
    // The wall view asks to edit the canvas: canvas mode on its page.
    void OnEditCanvas(const std::shared_ptr<Data::CanvasData>& canvas);
    void OnEditCanvasFinished();
    void OnPlannerPageSelected(int index);
    void OnPlannerPageDoubleClicked(int index);

    // Sizes the wall view to the wall's proportions within the free area (the view less the top
    // bar and the film strip, 80 pixels round and 20 more above) and places its menus and arrows.
    void CenterWallView();
    // Fits the edited canvas in the same area and places its menu; nothing without a page.
    void CenterCanvas() override;
    void ResetWallControls();
    // The planner, the lab menu and the views brought back in step with the data; the planner
    // alone.
    void SyncToProject(bool forcePlanner);
    void SyncPlanner(bool force);
    // The current wall drawn with its room, the longer side 2400 pixels; nothing without a wall.
    std::shared_ptr<platform::Picture> GetSpreadAsImage() override;

protected:
    // The wall, the mode containers, the menus and buttons; the skeleton's canvas, its menu and
    // the arrows moved into their mode's container.
    void Event_CanvasOpenSecondary() override;
    // The planner, over the film strip's top.
    void Event_ChromeOpened() override;
    void Event_DesignViewActivated() override;
    void Event_ViewResized() override;
    // The grey bands behind the top bar and the film strip; the canvas has no shadow.
    void Event_CanvasPaint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void DrawCanvas(IGraphicsContext& g) override;
    // The edited canvas keeps the place CenterCanvas gives it when the view's layout changes;
    // nothing before a paint re-centres it.
    void KeepCanvasCentred() override;
    // A press on the view's own background clears the selections of the wall and the canvas.
    bool Event_MouseDown(const MouseEvent& e) override;
    // The keys the view's children and the skeleton left: the module's keyboard commands
    // (GalleryKeys).
    bool Event_ModuleKeyDown(const KeyEvent& e) override;
    // The canvas edited goes on with its page as the history step left it (found by Id on the
    // wall); then the planner, the wall and event 12 follow the step.
    void BeforeHistoryStep() override;
    void AfterHistoryStep() override;
    // After a step of the gallery's (the undo target while an added room shows) the wall shows
    // the room the step brought back, else the room shown (the gallery's copy of it), else the
    // one before it in the list (the room a taken-back add was made after).
    void ShowRoomAfterHistoryStep();
    // The photographs of every canvas of every wall of the gallery.
    std::optional<std::vector<std::shared_ptr<Image>>> CopyListImages() const override;
    // Opens the lab's product pricing; no side panel.
    std::shared_ptr<FlatUIObject> MakeSettingsPanel() override;
    // The gallery's film strip, with the rooms, and its summary bar.
    ImageWellParts MakeImageWell(const std::shared_ptr<ImageMetaController>& controller) override;
    void Event_ImageWellResized() override;

private:
    void BuildPlanner();
    void OnGalleryRoomSelected(const std::shared_ptr<EventObject>& e);
    void OnProjectItemUpdated(const std::shared_ptr<EventObject>& e);
    void OnWallSizeChanged(const std::shared_ptr<EventObject>& e);
    // A photograph was edited in another program, re-read from its file or rebuilt: every canvas
    // of the gallery's rooms draws its page anew, so that the wall shows the photographs as its
    // files are printed, not as they were when the canvases were last drawn.
    void OnImageEditedComplete(const std::shared_ptr<EventObject>& e);
    void OnViewSizesToggled(const std::shared_ptr<EventObject>& e);

    GalleryViewServices mGalleryServices;
    std::unique_ptr<GalleryKeys> mKeys;
    std::unique_ptr<GalleryWallMenus> mMenus;
    std::unique_ptr<GalleryWallActions> mActions;
    std::shared_ptr<FlatUIObject> mZudodaduViewObjects;
    std::shared_ptr<FlatUIObject> mCanvasViewObjects;
    std::shared_ptr<FlatUIObject> mPlannerViewObjects;
    std::shared_ptr<WallView> mWallView;
    PlannerParts mPlanner;
    bool mOpened = false;
    bool mSizesListening = false;
    // The canvas's page when a history step began.
    std::shared_ptr<CanvasContent> mPageBeforeHistoryStep;
    // The gallery's rooms (their Ids, in order) and the one shown, before an undo or redo.
    std::vector<Guid> mRoomsBeforeHistoryStep;
    Guid mRoomShownBeforeHistoryStep;
};

} // namespace GD::UI
