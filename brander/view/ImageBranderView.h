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
    // The menu commands that reach the view on the bus by name.
    inline static constexpr const char* kUndoEvent = "Undo";
    inline static constexpr const char* kRedoEvent = "Redo";
    inline static constexpr const char* kCopyListEvent = "Copy List For Lightroom";
    inline static constexpr const char* kViewFileNames = "ViewFileNames";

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
    inline static constexpr const char* kShowAllImages = "Show All Images";
    inline static constexpr const char* kShowHorizontals = "Show Horizontals";
    inline static constexpr const char* kShowVerticals = "Show Verticals";
    inline static constexpr const char* kShowSelected = "Show Selected";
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
    // The arrows stand this far from the view's edges, never nearer than the second, and this far
    // from the canvas.
    inline static constexpr int kArrowEdgeInset = 50;
    inline static constexpr int kArrowMinimumInset = 20;
    inline static constexpr int kArrowCanvasGap = 20;
    inline static constexpr int kImageWellHeight = 240;

    // Which pages the arrows step through and the counter counts; the value is the filter's row.
    enum class PageFilterType : int { AllImages = 0, Horizontals = 1, Verticals = 2, Selected = 3 };

    // Opens the copy list of file names for the images; registered by the application.
    using CopyListOpener = std::function<void(const std::vector<std::shared_ptr<Image>>& images)>;
    static void SetCopyListOpener(CopyListOpener opener);
    // Shares the picture the function renders; registered by the application. Without one the
    // designer has no share button.
    using ShareStarter = std::function<void(std::function<std::shared_ptr<platform::Picture>()> render)>;
    static void SetShareStarter(ShareStarter starter);
    // Makes the batch export panel, working on the view's session; registered by the
    // application. Without one the export request does nothing.
    using PanelMaker = std::function<std::shared_ptr<FlatUIObject>(ProjectManager& session)>;
    static void SetExportPanelMaker(PanelMaker maker);

    explicit ImageBranderView(ProjectManager& session);

    // --- What the view shows -------------------------------------------------------------------

    const std::shared_ptr<IBPlannerView>& Planner() const { return mPlanner; }
    std::shared_ptr<BranderCanvas> Canvas() const;
    const std::shared_ptr<BranderLook>& EditingLook() const { return mEditingLook; }
    const std::shared_ptr<BranderLook>& CachedLook() const { return mCachedLook; }
    const std::shared_ptr<BranderLook>& LastLoadedLook() const { return mLastLoadedLook; }
    const std::shared_ptr<BranderDZControl>& DropZoneControls() const { return mDropZoneControls; }
    const std::shared_ptr<SubMenuPanel>& ApplyMenu() const { return mApplyMenu; }
    const std::shared_ptr<MiniMenu>& PlannerMenu() const { return mPlannerMenu; }
    const std::shared_ptr<MiniMenu>& ZudodaduMenu() const { return mZudodaduMenu; }
    const std::shared_ptr<FlatUILabel>& ImageCountLabel() const { return mImageCountLabel; }
    const std::shared_ptr<FlatUIPopupMenu>& FilterDropDown() const { return mFilterDropDown; }
    const std::shared_ptr<v7Controls::CircleButton>& NextButton() const { return mNextButton; }
    const std::shared_ptr<v7Controls::CircleButton>& PreviousButton() const { return mPreviousButton; }
    // The share button's menu, shown in the designer where the program can share.
    const std::shared_ptr<MiniMenu>& ShareMenu() const { return mShareButton; }
    // The side panel open at the right edge; nothing once it has closed itself.
    std::shared_ptr<FlatUIObject> OpenSidePanel() const;
    // Whether the planner shows (else the designer).
    bool InPlannerMode() const;

    // --- Filter and navigation -------------------------------------------------------------------

    PageFilterType PageFilter() const { return mPageFilter; }
    void SetPageFilter(PageFilterType filter);
    // Whether the page passes the filter: horizontal is less high than wide; square and pages
    // without an image are vertical; selected pages are those selected in the planner.
    bool PageInFilter(const std::shared_ptr<CanvasContent>& page, PageFilterType filter) const;
    void FilterChanged(const std::string& text);
    // The next (previous) page in the filter after (before) the shown one, wrapping round; nothing
    // when no page passes.
    void NextImage();
    void PreviousImage();
    // Shows the page on the canvas with the look being designed.
    void SwitchCanvasToPage(const std::shared_ptr<CanvasContent>& page);
    // "position/count" of the shown page among the pages in the filter; "*/count" when it is not
    // one of them.
    void UpdateImageCountLabel();
    // To the planner when the designer shows or when forced; else to the designer (which an empty
    // brander cannot open).
    void TogglePlanner(bool forcePlanner);
    void PlannerPageDoubleclicked(int index);

    // --- Applying, reverting, undo ---------------------------------------------------------------

    // Opens or closes the "Apply Changes" drop-down beside the button.
    void ApplyChangesButton(MiniMenuButton& button);
    // Each goes back to the planner, takes one undo step of the brander, records the look as a
    // recent style (a failure is logged and shown, and the look is applied all the same), gives
    // the look a new Id and gives it to its pages.
    void ApplyToAll();
    void ApplyToHorizontals();
    void ApplyToVerticals();
    void ApplyToSelected();
    void ApplyToThisImage();
    void CancelButton();
    // Whether the designer shows a look that differs from the one applied to the page shown.
    bool HasUnappliedLook() const;
    // The look back to the shown page's look as the designer opened on it; one undo step.
    void RevertButton();
    void Undo();
    void Redo();
    // Names the look as a pinned or recent style and stores it (or refreshes an equal stored
    // one); a failure raises after being logged.
    void SaveStyle(const std::shared_ptr<BranderLook>& look, bool pinned);

    // --- Tools, styles, panels -------------------------------------------------------------------

    void ColorBarButton();
    void TextButton();
    void FileNameButton();
    void LogoButton();
    void PinStyleButton();
    // A style chosen in the styles browser becomes the look being designed (a copy, keeping the
    // look's Id, and its own logo when the style is a built-in one and the look's logo is the
    // user's own).
    void OnStyleSelected(const std::shared_ptr<EventObject>& e);
    virtual void LaunchStylesPanel();
    // The shown page with its look, at full size up to 2400 pixels, else 2400 on its longer side.
    virtual std::shared_ptr<platform::Picture> GetSpreadAsImage();
    void OnCopyForLightroom(const std::shared_ptr<EventObject>& e);

    void CenterCanvas() override;
    // Closes the drop-downs, the apply menu and the side panel.
    void CloseMenus();

protected:
    std::shared_ptr<OrvixCanvas> ConstructCanvas() override;
    void Event_CanvasOpenSecondary() override;
    void Event_CanvasPaint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_ViewActivated() override;
    void Event_ViewResized() override;
    void Event_Close() override;
    void HandleSubprojectLoaded(GlobalDefs::EnumSubProjects kind) override;
    void LaunchExportPanel(ZudodaduTopBar& bar, GlobalDefs::EnumSubProjects kind) override;
    void LaunchSettingsPanel(ZudodaduTopBar& bar, GlobalDefs::EnumSubProjects kind) override;
    bool Event_KeyDown(const KeyEvent& e) override;
    bool Event_MouseDown(const MouseEvent& e) override;

private:
    // The side panels the view opens at its right edge; one at a time.
    enum class SidePanel { None, Styles, Settings, Export };

    std::shared_ptr<Brander> CurrentBrander() const;
    void OnUndo(const std::shared_ptr<EventObject>& e);
    void OnRedo(const std::shared_ptr<EventObject>& e);
    void OnOpenDesignView(const std::shared_ptr<EventObject>& e);
    // Closes the open side panel; answers whether it was a showing panel of that kind (the
    // request then only closes it).
    bool CloseSidePanel(SidePanel kind);
    void OpenSidePanel(SidePanel kind, std::shared_ptr<FlatUIObject> panel);
    void PlaceTopMenus();
    // A new drop-zone overlay on the shown page's zone and the look being designed.
    void MakeDropZoneControls();
    void CloseDropZoneControls();
    void NeedCanvasResize();
    void ImageWellResized();
    void PlaceArrowButtons();
    // Where the image counter stands: centred, just above the image well.
    platform::Rect CounterBox() const;
    void PlaceCounter();
    // The apply commands the shown page offers, in the order of the "Apply Changes" drop-down,
    // with the drop-down's caption and the caption of the export question's button.
    struct ApplyChoice {
        const char* MenuCaption;
        const char* ExportCaption;
        void (ImageBranderView::*Apply)();
    };
    std::vector<ApplyChoice> ApplyChoices() const;
    // Before an export from the designer with a look not yet applied: asks whether to apply it
    // (to the pages the drop-down offers) or to export the looks as applied. False to stop.
    bool ApplyBeforeExport();
    // The shared steps of the five apply commands over the chosen pages.
    void ApplyTo(const char* logLine,
                 const std::function<bool(const std::shared_ptr<CanvasContent>&)>& targets,
                 bool horizontalDefault, bool verticalDefault);
    bool IsHorizontal(const std::shared_ptr<CanvasContent>& page) const;
    void AddText(const std::string& rawText);
    void AfterHistoryStep();

    std::shared_ptr<IBPlannerView> mPlanner;
    std::shared_ptr<BranderLook> mCachedLook;
    std::shared_ptr<BranderLook> mEditingLook;
    std::shared_ptr<BranderLook> mLastLoadedLook;
    std::shared_ptr<BranderDZControl> mDropZoneControls;
    std::shared_ptr<SubMenuPanel> mApplyMenu;
    std::shared_ptr<MiniMenu> mPlannerMenu;
    std::shared_ptr<MiniMenu> mZudodaduMenu;
    std::shared_ptr<FlatUILabel> mImageCountLabel;
    std::shared_ptr<FlatUIPopupMenu> mFilterDropDown;
    std::shared_ptr<v7Controls::CircleButton> mNextButton;
    std::shared_ptr<v7Controls::CircleButton> mPreviousButton;
    std::shared_ptr<MiniMenu> mShareButton;
    SidePanel mSidePanel = SidePanel::None;
    PageFilterType mPageFilter = PageFilterType::AllImages;
};
