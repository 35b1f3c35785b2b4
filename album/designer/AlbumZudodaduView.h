#pragma once
// The album module's view (module 0): the current album either as the planner's grid of page
// tiles or as one page on the album design canvas, switched by the "View" button, a double-click
// on a tile, every activation (which always ends on the planner) and a new album size. The album
// top bar, the album film strip with its summary bar and the View button stay in both modes.
//
// Vuzedido mode shows the canvas with its mini menu of canvas commands, the page number above it,
// the guide legend under it, the previous and next buttons beside it and the "Add Spread" button;
// the cover of an album of an ordering-service size sits in a box standing for the whole cover.
// The layout picker lies over everything while it is open.
//
// The history follows the mode: its target is the album while the planner shows and the canvas
// page otherwise; switching saves the old target in the background when it was edited.
//
// Made with std::make_shared and added to the main window's tree, which opens it; main thread
// only.
#include "album/designer/AlbumDesignerActions.h"
#include "album/designer/AlbumDesignerKeys.h"
#include "modules/framework/CanvasModuleView.h"
#include "modules/framework/ShownPlace.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Album;
class AlbumLayoutArray;
class AlbumPlannerView;
class AlbumSummaryBar;
class CanvasContent;
class CoverMaterialBox;
class FilmStrip;
class FlatUILabel;
class GuideKey;
class Image;
class MiniMenuButton;
namespace platform {
class Picture;
}
namespace v7Controls {
class Button;
class CapsuleButton;
class CircleButton;
} // namespace v7Controls

class AlbumZudodaduView : public CanvasModuleView {
public:
    inline static constexpr const char* kModuleId = "A75E65F0-7D64-11E3-BAA7-0800200C9A66";
    // The menu command that reaches the view as a bus event named by the menu item's caption.
    inline static constexpr const char* kToggleGuidesEvent = "Toggle Guides";

    inline static constexpr const char* kToggleLoupeToolTip =
        "Toggle loupe showing full resolution zoomed preview.";
    inline static constexpr const char* kToggleGuidesToolTip = "Toggle guides on and off.";
    inline static constexpr const char* kFlipToolTip = "Flip the design horizontally.";
    inline static constexpr const char* kBackgroundToolTip = "Change background color.";
    inline static constexpr const char* kShareToolTip = "Share this spread on Facebook.";
    inline static constexpr const char* kLayouts = "Layouts";
    inline static constexpr const char* kLayoutsToolTip = "See quick design layout options.";
    inline static constexpr const char* kViewButtonText = "View";
    inline static constexpr const char* kSwitchToPlannerToolTip = "Go to the Planner View.";
    inline static constexpr const char* kAddSpread = "Add Spread";
    inline static constexpr const char* kAddSpreadToolTip = "Add a new spread after this spread.";

    inline static constexpr const char* kBackgroundPrompt = "Select Background Color";
    inline static constexpr const char* kTextToolTip = "Add text.";
    inline static constexpr const char* kCustomTextArea = "Custom Text Area";
    inline static constexpr const char* kPinPageToolTip = "Pin this layout to \"My Designs\"";
    inline static constexpr const char* kNewPagemoldName = "(Pinned Pagemold)";
    inline static constexpr const char* kPagePinned =
        "This design has been saved to \"My Designs\" in the Quick Design Picker. Reproduce this design with "
        "any number of images.";
    inline static constexpr const char* kTooManyPagesPinned =
        "Saved designs are limited to 50. This is due to both stress on computer memory and the fact that "
        "you "
        "can use any number of images in one single design. Please remove some saved designs in order to add "
        "new designs.";
    inline static constexpr const char* kPinFailed =
        "This design could not be saved to \"My Designs\". Please try again.";
    // Saved designs beyond this many are refused.
    inline static constexpr std::size_t kMaxPinnedDesigns = 50;
    inline static constexpr double kPinnedNoticeSeconds = 6;
    inline static constexpr double kTooManyNoticeSeconds = 7;

    inline static constexpr int kTopExtraSpacing = 40;
    inline static constexpr int kViewButtonWidth = 70;
    inline static constexpr int kViewButtonRightInset = 25;
    inline static constexpr int kAddSpreadWidth = 120;
    inline static constexpr int kAddSpreadGap = 15;
    inline static constexpr int kButtonsBelowTopBar = 7;
    inline static constexpr int kShareButtonSize = 32;
    inline static constexpr int kPageNumberAbove = 16;
    inline static constexpr int kKeyBelow = 6;

    // Shows the albums of `session`, which outlives the view. Without a share service the canvas
    // menu has no share button; without a copy-list or export service those commands do nothing.
    explicit AlbumZudodaduView(const ProjectSession& session, ModuleServices services = {});

    // Planner mode when `toPlanner` or when the planner is hidden; otherwise designer mode, entered
    // only when the canvas then has a page (the planner's selected page, else the page shown, else
    // the album's first). A canvas page no longer in the album is dropped first. Ends with
    // Invalidate and CenterCanvas.
    void TogglePlanner(bool toPlanner);
    // Planner shown (designer hidden).
    bool InPlannerMode() const;
    // A tile was double-clicked: its page (the last page for an index past the end) goes on the
    // canvas in designer mode; a cover without size is ignored.
    virtual void PlannerPageDoubleclicked(int index);
    // The page before the canvas page (the last before the first) on the canvas, made the
    // history's target.
    void PreviousPage();
    // The page after the canvas page (the first after the last), likewise.
    void NextPage();
    // The canvas menu's commands and the spread operations.
    AlbumDesignerActions& Actions() { return mActions; }
    // An automatic design of the album ended: back to the planner, brought up to date.
    void AutoDesignComplete();
    // Notes what the view shows now, the planner or the spread on the canvas, as the place the
    // album reopens on (ShownPlace).
    void NotePlace();
    // The canvas page for sharing, at most 2400 pixels a side; nullptr without a page.
    std::shared_ptr<platform::Picture> GetSpreadAsImage() override;

    // Places the canvas, its box (ordering-service covers), its menus, the page number, the
    // guide legend and the arrow buttons. Nothing without a canvas page, a current album, or a
    // size left to place the canvas in.
    void CenterCanvas() override;

    const std::shared_ptr<AlbumPlannerView>& Planner() const { return mPlanner; }
    const std::shared_ptr<AlbumLayoutArray>& LayoutArray() const { return mLayoutArray; }
    const std::shared_ptr<CoverMaterialBox>& CanvasOuterBounds() const { return mCanvasOuterBounds; }
    const std::shared_ptr<FlatUILabel>& PageNumber() const { return mPageNumber; }
    const std::shared_ptr<GuideKey>& Key() const { return mKey; }
    const std::shared_ptr<v7Controls::CapsuleButton>& ToggleViewButton() const { return mToggleViewButton; }
    const std::shared_ptr<v7Controls::CapsuleButton>& AddSpreadButton() const { return mAddSpreadButton; }

protected:
    std::shared_ptr<ZudodaduTopBar> CreateTopBar() override;
    std::shared_ptr<OrvixCanvas> ConstructCanvas() override;
    void Event_CanvasOpenSecondary() override;
    // The layout picker over everything.
    void Event_ChromeOpened() override;
    // The album film strip, whose automatic design ends back on the planner.
    ImageWellParts MakeImageWell(const std::shared_ptr<ImageMetaController>& controller) override;
    // The planner reaches 2 pixels under the film strip's top.
    void Event_ImageWellResized() override;
    void Event_DesignViewActivated() override;
    void Event_SubProjectLoaded(GlobalDefs::EnumSubProjects kind) override;
    void Event_ViewResized() override;
    void Event_Close() override;
    // The current album's settings panel; a second request while it is there (or was closed by
    // OK or Cancel) only closes it.
    std::shared_ptr<FlatUIObject> MakeSettingsPanel() override;
    // Re-centres the canvas only when the place CenterCanvas gave it moved (the view, the top
    // bar, the film strip or the page changed size, or the canvas was moved).
    void KeepCanvasCentred() override;
    // The shadow around the cover box or the canvas.
    void DrawCanvas(IGraphicsContext& g) override;
    // Ids 7 and 17: every page's cached rendering is dropped as well.
    void OnRedrawNeeded(const std::shared_ptr<EventObject>& e) override;
    // The keys the skeleton left: the designer's single-key commands.
    bool Event_ModuleKeyDown(const KeyEvent& e) override;
    // Notes where the canvas page stands in the album; afterwards the planner is rebuilt, the
    // page shown again (the page before one taken away) and event 12 posted.
    void BeforeHistoryStep() override;
    void AfterHistoryStep() override;
    // The images the album's frames show (background patterns are not photographs).
    std::optional<std::vector<std::shared_ptr<Image>>> CopyListImages() const override;
    // A press on the view's own background clears the canvas selection.
    bool Event_MouseDown(const MouseEvent& e) override;

private:
    // The album designer's part of the skeleton: what the arrows step to, the share tooltip, the
    // settings panel rule and the pinned pagemolds.
    static Description Describe(AlbumZudodaduView& view);
    // What CenterCanvas placed the canvas for, and where.
    struct Placement {
        int viewWidth = 0;
        int viewHeight = 0;
        int topBarHeight = 0;
        int wellHeight = 0;
        const CanvasContent* page = nullptr;
        int pageWidth = 0;
        int pageHeight = 0;
        platform::Rect canvas;
        bool operator==(const Placement&) const = default;
    };
    Placement CurrentPlacement() const;
    // The parts the designer adds to the skeleton's as its canvas opens: the cover box behind the
    // canvas, the album's events, the canvas menu, the view and "Add Spread" buttons, the parts
    // beside the canvas (the lower canvas controls, the page number, the guide key and the
    // spreads label) and the planner with its layout picker.
    std::weak_ptr<AlbumZudodaduView> Weak();
    void PutCoverBoxBehind(const std::shared_ptr<OrvixCanvas>& canvas);
    void ListenToAlbumEvents();
    void ArrangeCanvasControls();
    void MakeTopButtons();
    void AddCanvasSideParts();
    void MakePlanner(const std::shared_ptr<OrvixCanvas>& canvas);
    // The cover of an ordering-service album in its box; false when no size is left for it.
    bool CenterCoverInBox(Album& album, int t, int f);
    // The canvas menu above a wide canvas would run under the "Add Spread" button: it moves left,
    // clear of it.
    void KeepCanvasControlsClear();
    void ShowPageNumber();
    // Shows the page on the canvas and makes it the history's target.
    void ShowPage(const std::shared_ptr<CanvasContent>& page);
    // The two modes TogglePlanner chooses between; each makes what it shows the history's target
    // (History::Follow: what was shown before and is shown again keeps its steps) and notes the
    // place (ShownPlace).
    void ShowPlanner();
    void ShowDesigner();
    // A canvas page no longer in the current album is dropped.
    void DropPageOfAnotherAlbum();
    // What the designer shows and the planner hides.
    const std::vector<std::shared_ptr<FlatUIObject>>& DesignerOnly();
    // The place noted last for the open project.
    std::optional<ShownPlace> NotedPlace();
    void CountSpreads();

    void OnCanvasSizeChanged(const std::shared_ptr<EventObject>& e);
    void OnCanvasDefaultsChanged(const std::shared_ptr<EventObject>& e);
    void OnExport(const std::shared_ptr<EventObject>& e);
    // The chosen pattern becomes the background image of every page of the album.
    void OnAlbumBackgroundSelected(const std::shared_ptr<EventObject>& e);
    // Every page of the album loses its first background zone showing a built-in pattern.
    void OnRemovePatternBackgrounds(const std::shared_ptr<EventObject>& e);
    void OnToggleGuidesMenu(const std::shared_ptr<EventObject>& e);

    std::shared_ptr<CoverMaterialBox> mCanvasOuterBounds;
    std::shared_ptr<MiniMenu> mLowerCanvasControls;
    std::shared_ptr<FlatUILabel> mPageNumber;
    std::shared_ptr<FlatUILabel> mMinMaxSpreadsLabel;
    std::shared_ptr<GuideKey> mKey;
    std::shared_ptr<v7Controls::CapsuleButton> mToggleViewButton;
    std::shared_ptr<v7Controls::CapsuleButton> mAddSpreadButton;
    std::shared_ptr<AlbumLayoutArray> mLayoutArray;
    std::shared_ptr<AlbumPlannerView> mPlanner;
    int mPlannerScrollPosition = 0;
    std::vector<std::shared_ptr<FlatUIObject>> mDesignerOnly;
    int mPositionBeforeHistoryStep = -1;
    // The Ids of the album's spreads before the undo or redo under way.
    std::vector<Guid> mSpreadsBeforeHistoryStep;
    std::optional<Placement> mLastPlacement;
    AlbumDesignerActions mActions{*this};
    AlbumDesignerKeys mKeys{mActions, Settings()};
};
