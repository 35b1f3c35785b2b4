#pragma once
// The blog collage module's view (module 1): one collage of the current collage set at a time,
// on the collage canvas, with the look buttons above it (colour bar, text, logo, pin style,
// layouts), the designer menu at the top right (delete collage, add collage, styles), previous and
// next arrows beside the canvas, the collage's number between the canvas and the film strip, a
// share button under the top bar, and the film strip of the project's photographs along the
// bottom. The layout chooser lies over everything while it is open.
//
// A collage whose zone holds no frame is shown as a grey square asking for photographs: the
// canvas, its menu and the zone's controls are hidden, and photographs dropped anywhere on the
// view start the collage. The zone's controls exist only while the canvas shows.
//
// The collage shown is the undo target: every command that shows another collage makes that one
// the target, so undo never reaches into another collage. One right-hand panel at a time
// (settings, export or styles); each launch toggles its own kind and closes another kind first;
// a panel that closed itself no longer counts as open.
//
// The collage's look is drawn over it on the canvas. The styles browser and the logo picker are the
// image brander's: the browser's tiles show each style over a copy of the collage shown, and a style
// picked there becomes the collage's look. The export panel, sharing and the copy list live in
// other layers; the main window hands them to the view (ModuleServices). A command whose service
// is missing does nothing beyond its log line.
//
// Made with std::make_shared and added to the main window's tree, which opens it; main thread
// only.
#include "collage/view/BlogCollageKeys.h"
#include "modules/framework/CanvasModuleView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BranderLook;
class CollageCanvas;
class CollageDZControl;
class CollageLayoutArray;
class Collage;
class CollagePage;
class DropZone;
class FlatUIImageButton;
class FlatUILabel;
class Image;
class StyleSelectedEvent;
namespace platform {
class Picture;
}
namespace v7Controls {
class CircleButton;
}

class BlogCollageView : public CanvasModuleView, public BlogCollageKeys::View {
public:
    inline static constexpr const char* kModuleId = "71261C8C-63E5-4731-896B-E0CD0A6291F3";

    inline static constexpr const char* kAddCollage = "Add Collage";
    inline static constexpr const char* kAddCollageToolTip =
        "Create an additional Collage using the same style";
    inline static constexpr const char* kDeleteCollage = "Delete Collage";
    inline static constexpr const char* kDeleteCollageToolTip = "Remove this collage from the current set";
    inline static constexpr const char* kDeleteCollageQuestion = "Delete this collage from the set?";
    inline static constexpr const char* kDeleteCollageExplanation =
        "Its photographs stay in the project; the collage's layout and look cannot be brought back.";
    // The set's only collage, empty: deleting it would leave the same empty collage.
    inline static constexpr const char* kNothingToDelete =
        "There is nothing to delete: this is the set's only collage, and it holds no photographs.";
    inline static constexpr const char* kDelete = "Delete";
    inline static constexpr const char* kCancel = "Cancel";
    inline static constexpr const char* kDragImagesTxt = "Drop images to create your collage";
    inline static constexpr const char* kLaunchStylesPanelTooltip = "Show Styles Panel";
    inline static constexpr const char* kNextCollageToolTip = "Next Collage";
    inline static constexpr const char* kPinnedCollageStyle = "(Pinned Collage Style)";
    inline static constexpr const char* kPinFailed = "The style could not be pinned.";
    inline static constexpr const char* kPreviousCollageToolTip = "Previous Collage";
    inline static constexpr const char* kStart = "Quick Start";
    inline static constexpr const char* kStyles = "Styles";
    inline static constexpr const char* kStylesToolTip = "Apply personal branding to this collage.";
    inline static constexpr const char* kText = "Text";
    // Captions and tooltips the collage shares with the image brander and the album designer.
    inline static constexpr const char* kColorBarToolTip = "Toggle a horizontal color bar in the style.";
    inline static constexpr const char* kTextToolTip = "Add custom text to the style.";
    inline static constexpr const char* kLogoToolTip = "Add or change your personal logo.";
    inline static constexpr const char* kPinStyle = "Pin Style";
    inline static constexpr const char* kPinStyleToolTip = "Pin Style";
    inline static constexpr const char* kLayouts = "Layouts";
    inline static constexpr const char* kLayoutsToolTip = "See quick design layout options.";
    inline static constexpr const char* kShareToolTip = "Share this collage on Facebook.";

    inline static constexpr double kPageNumberFontSize = 16;
    // A picture for sharing is at most this many pixels on the side that decides.
    inline static constexpr int kShareMaxSide = 2400;
    // The placeholder of an empty collage: a grey square with the faded add-images picture in its
    // middle and the request below it.
    inline static constexpr int kPlaceholderSide = 300;
    inline static constexpr int kPlaceholderIconSide = 100;
    inline static constexpr int kPlaceholderTextGap = 26;
    inline static constexpr platform::Colour kPlaceholderColor = 0xB0B0B0;
    inline static constexpr double kPlaceholderTextSize = 16;

    // Shows the collage sets of `session`, which outlives the view.
    explicit BlogCollageView(const ProjectSession& session, ModuleServices services = {});

    // --- The collage set ------------------------------------------------------------------------

    // A new empty collage right after the one shown, with a copy of its look, shown and made the
    // undo target.
    void AddCollage();
    // Asks first; then removes the collage shown and shows the one after it (the first after the
    // last); a set left without collages gets a new empty one with the deleted collage's look.
    void DeleteCollage();
    // The next or previous collage, wrapping around.
    void NextCollage() override;
    void PreviousCollage() override;
    // The collage for sharing, at most kShareMaxSide pixels on its longer side; nothing without a
    // collage.
    std::shared_ptr<platform::Picture> GetSpreadAsImage() override;

    // --- The look, the layout and the panels -----------------------------------------------------

    void ColorBarBtnPressed();
    void TextBtnPressed() override;
    // Covers the view with the logo picker for the look of the collage shown.
    void LogoBtnPressed();
    // Stores a copy of the look as a pinned personal style and tells an open styles browser.
    void PinStyleButton();
    void LayoutsBtnPressed();
    void OnLayoutSelected();
    // Toggles the styles browser of collages.
    void LaunchStylesPanel();
    // A style picked in the styles browser becomes the collage's look (a copy of it); a built-in
    // style keeps a logo of the user's own.
    void ApplyStyle(const StyleSelectedEvent& style);

    // --- Layout ---------------------------------------------------------------------------------

    // Fits and centres the canvas, hides it while the collage has no frame (showing the
    // placeholder), places the zone's controls, the arrows, the number and the chooser.
    void CenterCanvas() override;
    // Canvas, its menu and the zone's controls shown (the controls made when missing).
    void ShowCanvas();
    // Canvas and menu hidden, the zone's controls closed.
    void HideCanvas();
    // Closes the zone controls' open drop-down and lays out again.
    void CloseMenus();

    // The canvas as the collage canvas, the collage shown, and the set.
    std::shared_ptr<CollageCanvas> CollageCanvasShown() const override;
    std::shared_ptr<CollagePage> CollageShown() const;
    std::shared_ptr<Collage> CurrentCollage() const;

    const std::shared_ptr<MiniMenu>& ZudodaduMenu() const { return mZudodaduMenu; }
    const std::shared_ptr<CollageDZControl>& DropZoneControls() const { return mDropZoneControls; }
    const std::shared_ptr<CollageLayoutArray>& LayoutArray() const { return mLayoutArray; }
    const std::shared_ptr<FlatUILabel>& PageNumber() const { return mPageNumber; }
    const std::shared_ptr<BranderLook>& LastLoadedLook() const { return mLastLoadedLook; }

protected:
    std::shared_ptr<OrvixCanvas> ConstructCanvas() override;
    void Event_CanvasOpenSecondary() override;
    // The layout chooser over everything.
    void Event_ChromeOpened() override;
    void Event_DesignViewActivated() override;
    void Event_SubProjectLoaded(GlobalDefs::EnumSubProjects kind) override;
    void Event_ViewResized() override;
    // The placeholder of an empty collage, while the canvas is hidden.
    void Event_CanvasPaint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    // A press on the view's own background closes the menus and clears the canvas selection.
    bool Event_MouseDown(const MouseEvent& e) override;
    bool Event_ModuleKeyDown(const KeyEvent& e) override;
    // Photographs dropped on the view (not on the canvas) go into the collage shown, its zone
    // made when missing; any other drag is not taken.
    bool Event_DropObject(const DropEvent& e) override;
    // The photographs into the collage shown, as a drop or the film strip's Return puts them:
    // whether they went in, nothing when no collage is shown.
    std::optional<bool> PlaceImages(const std::vector<std::shared_ptr<Image>>& images);
    // The current collage set's settings panel, which leaves the view when it closes itself.
    std::shared_ptr<FlatUIObject> MakeSettingsPanel() override;
    void Event_Close() override;
    // Caches dropped, the canvas shown or hidden, event 12.
    void AfterHistoryStep() override;
    // The images the collage shown places.
    std::optional<std::vector<std::shared_ptr<Image>>> CopyListImages() const override;

private:
    static Description Describe(BlogCollageView& view);

    // The index of the collage shown in the set, or -1.
    int CurrentPosition() const;
    void ShowCollage(int index);
    // A new empty collage on the canvas, made the undo target.
    void ShowNewCollage(const std::shared_ptr<CollagePage>& page);
    // The collage at the index on the canvas, made the undo target; with `showCanvas` a collage
    // with items shows the canvas and its controls at once.
    void StepTo(int index, bool showCanvas);
    // New controls of the zone and look on the canvas, re-centring the view when they resize it.
    void AttachZoneControls(const std::shared_ptr<DropZone>& zone, const std::shared_ptr<BranderLook>& look);
    void ShowPageNumber();

    void OnCanvasSizeChanged(const std::shared_ptr<EventObject>& e);
    void OnStyleSelected(const std::shared_ptr<EventObject>& e);

    std::shared_ptr<MiniMenu> mZudodaduMenu;
    std::shared_ptr<CollageDZControl> mDropZoneControls;
    std::shared_ptr<BranderLook> mLastLoadedLook;
    std::shared_ptr<CollageLayoutArray> mLayoutArray;
    std::shared_ptr<FlatUILabel> mPageNumber;
    // The add-images picture at half opacity, made once for the placeholder.
    std::shared_ptr<platform::Picture> mPlaceholderIcon;
    BlogCollageKeys mKeys{*this};
};
