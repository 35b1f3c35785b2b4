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
// The view keeps the gallery's lab, each wall's material and each wall's canvas sizes consistent
// (GalleryCanvasSizes); a wall whose lab offers no wall-art sizes is offered common canvas sizes
// and the user is told so once per gallery. Catalogue and project database failures are shown as a
// notice and leave the view working.
//
// The parts other modules provide are registered at start-up as the hooks below; the copy list,
// the export panel and sharing come with the view's ModuleServices, and the menu bar's undo, redo
// and copy-list commands and the undo, redo and file-name keys with its skeleton
// (DesignModuleView). An unset hook or service leaves its command doing nothing (planner mode then
// shows an empty page). Made with
// std::make_shared and added to the main window's tree; main thread only.
#include "core/types/Guid.h"
#include "gallery/layout/AutoDesign.h"
#include "modules/framework/DesignModuleView.h"
#include "platform/Colour.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CanvasContent;
class Company;
class FlatUIImageButton;
class GenericPlannerView;
class Image;
class MiniMenu;
class MiniMenuButton;
class MiniMenuColorButton;
class MiniMenuPopupMenu;
class ContrastMenuItem;
class OrvixCanvas;
class SettingsManager;
class SubMenuPanel;
namespace platform {
class Picture;
}
namespace v7Controls {
class CapsuleButton;
class CircleButton;
} // namespace v7Controls
namespace GD::Data {
class CanvasData;
class GalleryData;
class WallData;
} // namespace GD::Data

namespace GD::UI {

class GDFilmstrip;
class GalleryKeys;
class WallView;

class MainView : public DesignModuleView {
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

    inline static constexpr std::size_t kMaxSavedLayouts = 50;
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

    // ---- What other modules provide --------------------------------------------------------------

    // The gallery planner of planner mode: the page grid, and how it is given a gallery and brought
    // back in step with it (`force` rebuilds every page).
    struct PlannerParts {
        std::shared_ptr<GenericPlannerView> view;
        std::function<void(const std::shared_ptr<Data::GalleryData>& gallery)> setGallery;
        std::function<void(bool force)> syncToProject;
    };
    using PlannerMaker = std::function<PlannerParts(ProjectManager& session, WallView& wallView)>;
    static void SetPlannerMaker(PlannerMaker maker);
    // The quick-design picker over the whole view, working on the wall view, generated and shown.
    using QuickDesignPickerMaker =
        std::function<std::shared_ptr<FlatUIObject>(ProjectManager& session, WallView& wallView)>;
    static void SetQuickDesignPickerMaker(QuickDesignPickerMaker maker);
    // Shows a copy of the wall at real size in a window of its own.
    using WallOpener = std::function<void(const std::shared_ptr<Data::WallData>& wall)>;
    static void SetActualSizeOpener(WallOpener opener);
    // Shows the pricing totals of the wall in a modal dialog.
    static void SetPricingOpener(WallOpener opener);
    // The product-pricing dialog of the lab (may be none), modal.
    using LabPricingOpener = std::function<void(const std::shared_ptr<Company>& lab)>;
    static void SetLabPricingOpener(LabPricingOpener opener);
    // The gallery wizard on the gallery, to change its lab, a child of `host`.
    using GalleryWizardOpener =
        std::function<void(FlatUIObject& host, const std::shared_ptr<Data::GalleryData>&)>;
    static void SetGalleryWizardOpener(GalleryWizardOpener opener);
    // ---- The view ------------------------------------------------------------------------------

    // Shows the galleries of `session`, which outlives the view. Without a share service the view
    // has no share button; without a copy-list or export service those commands do nothing.
    explicit MainView(const ProjectSession& session, ModuleServices services = {});
    ~MainView() override;

    const std::shared_ptr<WallView>& WallViewControl() const { return mWallView; }
    const std::shared_ptr<OrvixCanvas>& CanvasView() const { return mCanvasView; }
    const std::shared_ptr<GenericPlannerView>& Planner() const { return mPlanner.view; }
    const std::shared_ptr<FlatUIObject>& ZudodaduViewObjects() const { return mZudodaduViewObjects; }
    const std::shared_ptr<FlatUIObject>& CanvasViewObjects() const { return mCanvasViewObjects; }
    const std::shared_ptr<FlatUIObject>& PlannerViewObjects() const { return mPlannerViewObjects; }
    const std::shared_ptr<MiniMenu>& ActualSizeViewMenu() const { return mActualSizeViewMenu; }
    const std::shared_ptr<MiniMenu>& WallControls() const { return mWallControls; }
    const std::shared_ptr<MiniMenu>& CanvasControls() const { return mCanvasControls; }
    const std::shared_ptr<MiniMenu>& DropDownMenu() const { return mDropDownMenu; }
    const std::shared_ptr<MiniMenuPopupMenu>& MaterialDropDown() const { return mMaterialDropDown; }
    const std::shared_ptr<MiniMenuPopupMenu>& WrapDropDown() const { return mWrapDropDown; }
    const std::shared_ptr<MiniMenuColorButton>& WrapColorButton() const { return mWrapColorButton; }
    const std::shared_ptr<v7Controls::CapsuleButton>& ViewButton() const { return mViewButton; }
    const std::shared_ptr<v7Controls::CapsuleButton>& AddRoomButton() const { return mAddRoomButton; }
    const std::shared_ptr<v7Controls::CapsuleButton>& UpdateLabButton() const { return mUpdateLabButton; }
    const std::shared_ptr<v7Controls::CircleButton>& NextButton() const { return mNextButton; }
    const std::shared_ptr<v7Controls::CircleButton>& PreviousButton() const { return mPreviousButton; }
    const std::shared_ptr<FlatUIObject>& ShareButton() const { return mShareButton; }
    const std::shared_ptr<FlatUIObject>& QuickDesignPicker() const { return mQuickDesignPicker; }
    const std::shared_ptr<SubMenuPanel>& DropDown() const { return mDropDown; }
    const std::shared_ptr<ContrastMenuItem>& ContrastSlider() const { return mContrastSlider; }
    const std::vector<std::string>& MaterialOptions() const { return mMaterialOptions; }
    std::shared_ptr<GDFilmstrip> Filmstrip() const;

    std::shared_ptr<Data::GalleryData> CurrentGallery() const;
    // The wall shown; setting one shows it and centres it.
    std::shared_ptr<Data::WallData> CurrentWall() const;
    void SetCurrentWall(std::shared_ptr<Data::WallData> wall);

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

    // Rooms: a new room after the current one (its room, material and wrap copied, named by the
    // gallery, shown and made the undo target); the next or previous room, wrapping round, made
    // the undo target. Nothing without a gallery or a wall view.
    void AddRoom();
    void NextRoom();
    void PreviousRoom();
    // Sizes the wall view to the wall's proportions within the free area (the view less the top
    // bar and the film strip, 80 pixels round and 20 more above) and places its menus and arrows.
    void CenterWallView();
    // Fits the edited canvas in the same area and places its menu; nothing without a page.
    void CenterCanvasView();
    void ResetWallControls();

    // Lab, materials and sizes.
    void UpdateLabMenu();
    void UpdateMaterialMenu();
    void UpdateCanvasSizes();
    void UpdateWrapMenu();
    void SetMaterialChoice(const std::string& material);
    void SetWrapChoice(const std::string& choice);
    void SetWrapColor(platform::Colour colour);

    // Colour filter drop-down: opened under the button (closing it when open), a filter applied
    // to every picture of the wall, a contrast for them.
    void OnBWButton(FlatUIObject& button);
    void ChangeColorFilter(const std::string& caption);
    void OnContrastChanged(double contrast);

    // Commands of the wall-tool menu and the menus. Each that changes the wall records an undo
    // step first.
    void OnLayoutsButton();
    void OnShuffleWall();
    void PinLayout();
    void OnPricingClicked();
    void OnActualSizeView();
    void OnEditLabButton();
    // The design of the kind over the current wall's frames, in random order when `shuffle`.
    void ApplyDesign(Layout::AutoDesign kind, bool shuffle);
    // The planner, the lab menu and the views brought back in step with the data.
    void SyncToProject(bool forcePlanner);
    // The current wall drawn with its room, the longer side 2400 pixels; nothing without a wall.
    std::shared_ptr<platform::Picture> GetFacebookImage();

protected:
    void Event_OpenSecondary() override;
    void Event_DesignViewActivated() override;
    void Event_ViewResized() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    // A press on the view's own background clears the selections of the wall and the canvas.
    bool Event_MouseDown(const MouseEvent& e) override;
    // The keys the view's children and the skeleton left: the module's keyboard commands
    // (GalleryKeys).
    bool Event_ModuleKeyDown(const KeyEvent& e) override;
    // The canvas edited goes on with its page as the history step left it (found by Id on the
    // wall); then the planner, the wall and event 12 follow the step.
    void BeforeHistoryStep() override;
    void AfterHistoryStep() override;
    // The photographs of every canvas of every wall of the gallery.
    std::optional<std::vector<std::shared_ptr<Image>>> CopyListImages() const override;
    // Galleries only: the export panel at the right edge, or closes it when it shows.
    void LaunchExportPanel(ZudodaduTopBar& bar, GlobalDefs::EnumSubProjects kind) override;
    // Galleries only: the lab's product pricing.
    void LaunchSettingsPanel(ZudodaduTopBar& bar, GlobalDefs::EnumSubProjects kind) override;

private:
    void BuildWallMenu();
    void BuildButtons();
    void BuildFilmstrip();
    void BuildPlanner();
    void ImageWellResized();
    void UpdateTopBarUI();
    void StepRoom(int step);
    // Runs a step on the current gallery (none without one) that reads or writes the databases; a
    // failure is logged and shown as a notice.
    void Guarded(const char* what, const std::function<void(Data::GalleryData&)>& step);
    // Below the top bar and above the film strip (the whole view without them), in pixels.
    struct Area {
        double top = 0;
        double height = 0;
    };
    Area FreeArea() const;
    // The undo target follows the shown room; a new target starts a fresh history.
    void TargetWall(const std::shared_ptr<Data::WallData>& wall);
    void OnGalleryRoomSelected(const std::shared_ptr<EventObject>& e);
    void OnProjectItemUpdated(const std::shared_ptr<EventObject>& e);
    void OnWallSizeChanged(const std::shared_ptr<EventObject>& e);
    void OnViewSizesToggled(const std::shared_ptr<EventObject>& e);
    void CloseDropDown();
    void AddContrastSlider();

    SettingsManager& mSettings;
    std::unique_ptr<GalleryKeys> mKeys;
    std::shared_ptr<FlatUIObject> mZudodaduViewObjects;
    std::shared_ptr<FlatUIObject> mCanvasViewObjects;
    std::shared_ptr<FlatUIObject> mPlannerViewObjects;
    std::shared_ptr<WallView> mWallView;
    std::shared_ptr<OrvixCanvas> mCanvasView;
    std::shared_ptr<MiniMenu> mActualSizeViewMenu;
    std::shared_ptr<MiniMenu> mWallControls;
    std::shared_ptr<MiniMenu> mCanvasControls;
    std::shared_ptr<MiniMenu> mDropDownMenu;
    std::shared_ptr<MiniMenuPopupMenu> mMaterialDropDown;
    std::shared_ptr<MiniMenuPopupMenu> mWrapDropDown;
    std::shared_ptr<MiniMenuColorButton> mWrapColorButton;
    std::shared_ptr<v7Controls::CapsuleButton> mViewButton;
    std::shared_ptr<v7Controls::CapsuleButton> mAddRoomButton;
    std::shared_ptr<v7Controls::CapsuleButton> mUpdateLabButton;
    std::shared_ptr<v7Controls::CircleButton> mNextButton;
    std::shared_ptr<v7Controls::CircleButton> mPreviousButton;
    std::shared_ptr<FlatUIObject> mShareButton;
    std::shared_ptr<FlatUIObject> mQuickDesignPicker;
    std::shared_ptr<SubMenuPanel> mDropDown;
    std::shared_ptr<ContrastMenuItem> mContrastSlider;
    PlannerParts mPlanner;
    std::vector<std::string> mMaterialOptions;
    // The gallery whose user was told it is offered common sizes.
    Guid mToldCommonSizes{true};
    bool mOpened = false;
    bool mSizesListening = false;
    // The canvas's page when a history step began.
    std::shared_ptr<CanvasContent> mPageBeforeHistoryStep;
};

} // namespace GD::UI
