#pragma once
// The image brander module's view (module 3): the current brander either as the planner of its
// branded images or, in the designer, one image large on the brander canvas with the look being
// designed drawn over it, the drop-zone overlay, the tool menu above the canvas (colour bar, text,
// file name, logo, pin style), the designer menu (Cancel, Revert, Apply Changes, Styles), arrows
// to the previous and next image, the image filter and the image counter.
//
// The designer edits EditingLook, always a private copy: of the shown page's look when the
// designer opens (or Revert is pressed), of a style when one is chosen. Stepping to another image
// keeps it, so the user previews it on each image; only an apply gives it to pages (every page it
// reaches holds that one look object) and records it as a recent style. The undo target follows
// the mode: the look in the designer, the brander in the planner; entering the designer starts the
// look's history empty. The export writes the looks applied to the pages: Export pressed while
// the designer shows a look not yet applied first asks whether to apply it (to the pages the
// apply drop-down offers) or to export the looks as applied.
//
// Every activation shows the planner. Made with std::make_shared and added to the main window's
// tree, which opens it; main thread only.
#include "brander/view/IBImageFilter.h"
#include "modules/framework/CanvasModuleView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Brander;
class BranderCanvas;
class BranderDZControl;
class BranderLook;
class CanvasContent;
class FlatUILabel;
class FlatUIPopupMenu;
class IBPlannerView;
class Image;
class MiniMenu;
class MiniMenuButton;
class SubMenuButton;
class SubMenuPanel;
namespace platform {
class Picture;
}
namespace v7Controls {
class CircleButton;
}

class ImageBranderView : public CanvasModuleView {
public:
    inline static constexpr const char* kModuleId = "F4898471-584A-4C6A-9FC9-B776359EDE25";

    inline static constexpr const char* kZudodaduView = "Apply or Design Styles";
    inline static constexpr const char* kSwitchToZudodaduToolTip =
        "Click here to select and customize a look to apply to your images.";
    inline static constexpr const char* kCancel = "Cancel";
    inline static constexpr const char* kCancelToolTip =
        "Click here to revert changes and return to the planner screen.";
    inline static constexpr const char* kRevert = "Revert";
    inline static constexpr const char* kRevertToolTip = "Click here to undo all changes made to this style.";
    inline static constexpr const char* kApplyChanges = "Apply Changes";
    inline static constexpr const char* kApplyChangesToolTip =
        "Click here to apply this style to one or more images.";
    inline static constexpr const char* kLaunchStylesPanelTooltip = "Show Styles Panel";
    inline static constexpr const char* kColorBarToolTip = "Toggle a horizontal color bar in the style.";
    inline static constexpr const char* kTextToolTip = "Add custom text to the style.";
    inline static constexpr const char* kFileNameToolTip = "Add dynamic text that displays the file name.";
    inline static constexpr const char* kLogoToolTip = "Add or change your personal logo.";
    inline static constexpr const char* kPinStyle = "Pin Style";
    inline static constexpr const char* kPinStyleToolTip = "Pin Style";
    inline static constexpr const char* kApplyToSelected = "...to selected";
    inline static constexpr const char* kApplyToAll = "...to all images";
    inline static constexpr const char* kApplyToHorizontals = "...to horizontals";
    inline static constexpr const char* kApplyToVerticals = "...to verticals";
    inline static constexpr const char* kApplyToThisImage = "...to this image";
    inline static constexpr const char* kLookNamePinned = "(Pinned Brander Style)";
    inline static constexpr const char* kLookNameRecent = "(Recent Brander Style)";
    inline static constexpr const char* kText = "Text";
    inline static constexpr const char* kShareToolTip = "Share this image on Facebook.";
    inline static constexpr const char* kDisallowExportText =
        "Please cancel or apply your changes to the current style before exporting.";
    // Asked when Export is pressed while the designer holds a look not yet applied.
    inline static constexpr const char* kUnappliedLookTxt = "The style on the screen is not applied yet.";
    inline static constexpr const char* kUnappliedLookHint =
        "The export writes each image with the style applied to it. Apply this style first, or export "
        "the images with the styles they have now.";
    inline static constexpr const char* kExportApplyToSelected = "Apply to Selected";
    inline static constexpr const char* kExportApplyToAll = "Apply to All Images";
    inline static constexpr const char* kExportApplyToHorizontals = "Apply to Horizontals";
    inline static constexpr const char* kExportApplyToVerticals = "Apply to Verticals";
    inline static constexpr const char* kExportApplyToThisImage = "Apply to This Image";
    inline static constexpr const char* kExportAsApplied = "Export As Applied";
    inline static constexpr const char* kStyleNotSaved =
        "The style could not be kept among your styles. Your images have it all the same.";
    inline static constexpr double kNoticeSeconds = 6;

    // The canvas leaves this much of the free band's height unused.
    inline static constexpr int kBranderCanvasInset = 180;
    // The pages an apply gives the look to, in the order of the "Apply Changes" drop-down.
    enum class ApplyTarget { Selected, All, Horizontals, Verticals, ThisImage };

    // Shows the branders of `session`, which outlives the view. Without a share service the
    // designer has no share button; without a copy-list or export service those commands do
    // nothing.
    explicit ImageBranderView(const ProjectSession& session, ModuleServices services = {});

    // --- What the view shows -------------------------------------------------------------------

    const std::shared_ptr<IBPlannerView>& Planner() const { return mPlanner; }
    std::shared_ptr<BranderCanvas> Canvas() const;
    const std::shared_ptr<BranderLook>& EditingLook() const { return mEditingLook; }
    const std::shared_ptr<BranderDZControl>& DropZoneControls() const { return mDropZoneControls; }
    // Whether the planner shows (else the designer).
    bool InPlannerMode() const;

    // --- Filter and navigation -------------------------------------------------------------------

    // Nothing before the view opens.
    IBImageFilter* Filter() const { return mFilter.get(); }
    // The next (previous) page in the filter after (before) the shown one, wrapping round; nothing
    // when no page passes.
    void NextImage();
    void PreviousImage();
    // Shows the page on the canvas with the look being designed.
    void SwitchCanvasToPage(const std::shared_ptr<CanvasContent>& page);
    // To the planner when the designer shows or when forced; else to the designer (which an empty
    // brander cannot open).
    void TogglePlanner(bool forcePlanner);
    void PlannerPageDoubleclicked(int index);

    // --- Applying, reverting, undo ---------------------------------------------------------------

    // Opens or closes the "Apply Changes" drop-down beside the button.
    void ApplyChangesButton(MiniMenuButton& button);
    // Goes back to the planner, takes one undo step of the brander, records the look as a recent
    // style (a failure is logged and shown, and the look is applied all the same), gives the look
    // a new Id and gives it to the target's pages; All and Horizontals (Verticals) also make it
    // the default look of horizontal (vertical) pages.
    void Apply(ApplyTarget target);
    void CancelButton();
    // Whether the designer shows a look that differs from the one applied to the page shown.
    bool HasUnappliedLook() const;
    // The look back to the shown page's look as the designer opened on it; one undo step.
    void RevertButton();
    // Names the look as a pinned or recent style and stores it (or refreshes an equal stored
    // one); a failure raises after being logged.
    void SaveStyle(const std::shared_ptr<BranderLook>& look, bool pinned);

    // --- Tools, styles, panels -------------------------------------------------------------------

    void ColorBarButton();
    // A new text of the look in its work area's top-left corner; the text and file-name buttons
    // add "Text" and "(FILENAME)".
    void AddText(const std::string& rawText);
    void LogoButton();
    void PinStyleButton();
    // A style chosen in the styles browser becomes the look being designed (a copy, keeping the
    // look's Id, and its own logo when the style is a built-in one and the look's logo is the
    // user's own).
    void OnStyleSelected(const std::shared_ptr<EventObject>& e);
    virtual void LaunchStylesPanel();
    // The shown page with its look, at full size up to 2400 pixels, else 2400 on its longer side.
    std::shared_ptr<platform::Picture> GetSpreadAsImage() override;

    void CenterCanvas() override;
    // Closes the drop-downs, the apply menu and the side panel.
    void CloseMenus();

protected:
    std::shared_ptr<OrvixCanvas> ConstructCanvas() override;
    void Event_CanvasOpenSecondary() override;
    // The menus hang under the top bar, over everything; the share button shows in the designer.
    void Event_ChromeOpened() override;
    void Event_CanvasPaint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_DesignViewActivated() override;
    // The menus stand left of an open side panel, which would cover them.
    void Event_ViewResized() override;
    void Event_SidePanelChanged() override;
    void Event_Close() override;
    void HandleSubprojectLoaded(GlobalDefs::EnumSubProjects kind) override;
    void Event_ImageWellResized() override;
    // The brander's settings panel, which leaves the view when it closes itself.
    std::shared_ptr<FlatUIObject> MakeSettingsPanel() override;
    // Before an export from the designer with a look not yet applied: asks whether to apply it
    // (to the pages the drop-down offers) or to export the looks as applied. False to stop.
    bool Event_ExportRequested() override;
    // Left and right step through the images in the designer; T adds a text there.
    bool Event_ModuleKeyDown(const KeyEvent& e) override;
    bool Event_MouseDown(const MouseEvent& e) override;
    void AfterHistoryStep() override;
    // The photographs of the brander's pages.
    std::optional<std::vector<std::shared_ptr<Image>>> CopyListImages() const override;

private:
    static Description Describe(ImageBranderView& view);
    std::shared_ptr<Brander> CurrentBrander() const;
    void OnOpenDesignView(const std::shared_ptr<EventObject>& e);
    // A new drop-zone overlay on the shown page's zone and the look being designed.
    void MakeDropZoneControls();
    // The apply commands the shown page offers, in the order of the "Apply Changes" drop-down,
    // with the drop-down's caption and the caption of the export question's button.
    struct ApplyChoice {
        const char* MenuCaption;
        const char* ExportCaption;
        ApplyTarget Target;
    };
    std::vector<ApplyChoice> ApplyChoices() const;

    std::shared_ptr<IBPlannerView> mPlanner;
    std::unique_ptr<IBImageFilter> mFilter;
    std::shared_ptr<BranderLook> mCachedLook;
    std::shared_ptr<BranderLook> mEditingLook;
    // The style last chosen in the styles browser, as it was chosen.
    std::shared_ptr<BranderLook> mLastLoadedLook;
    std::shared_ptr<BranderDZControl> mDropZoneControls;
    std::shared_ptr<SubMenuPanel> mApplyMenu;
    std::shared_ptr<MiniMenu> mPlannerMenu;
    std::shared_ptr<MiniMenu> mZudodaduMenu;
};
