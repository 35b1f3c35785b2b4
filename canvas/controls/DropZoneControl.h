#pragma once
// The on-canvas editor of one drop zone: the box with corner and side handles around the zone and,
// at the box's right edge, a column of buttons (the zone's main mini menu) whose captions and
// pictures follow the zone's aspect ratio, fit or fill, rows or columns and line-count lock. The
// buttons and the drop-down panels call the command operations below, each bound to this control's
// own virtual, so a subclass that replaces an operation replaces what its button does.
//
// The control holds the zone and the brander look weakly and reads them afresh in every
// operation; a zone deleted while the control lives leaves the guarded commands logging
// "NilObjectError test failed: HandledDZ" and changing nothing.
//
// Coordinates: the zone's page rectangle is used directly as the canvas's own pixels.
//
// Main thread only. Made with std::make_shared, as every flat object.
#include "canvas/controls/CanvasBoxControl.h"
#include "model/dropzones/ZoneLayoutKinds.h"
#include "model/page/ZoneEdits.h"
#include "model/project/HistoryRun.h"
#include "platform/Colour.h"
#include "ui/core/Delegates.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class AdvancedLayoutMenuItem;
class BackgroundMenuItem;
class BranderBGMenuItem;
class BranderExtensionMenuItem;
class BranderLook;
class BranderSquareMenuItem;
class ContrastMenuItem;
class DropZone;
class PlacedZone;
class LineCountMenuItem;
class LineTypeMenuItem;
class MiniMenuButton;
class OrvixCanvas;
class ShadowMenuItem;
class SpacingMenuItem;
class StrokeMenuItem;
class SubMenuButton;
class SubMenuItem;
class SubMenuPanel;

class DropZoneControl : public CanvasBoxControl {
public:
    // Captions and tooltips, looked up as "DropZoneControl." + the name.
    static constexpr const char* kAdvancedTab = "Adv. Layout";
    static constexpr const char* kAlignDZBottomToolTip = "Align Drop Zone to bottom";
    static constexpr const char* kAlignDZCenterHToolTip = "Horizontally align DropZone to center";
    static constexpr const char* kAlignDZCenterToolTip = "Align DropZone to center";
    static constexpr const char* kAlignDZCenterVToolTip = "Vertically align DropZone to center";
    static constexpr const char* kAlignDZLeftToolTip = "Align DropZone to left";
    static constexpr const char* kAlignDZRightToolTip = "Align DropZone to right";
    static constexpr const char* kAlignDZTopToolTip = "Align DropZone to top";
    static constexpr const char* kAlignImagesBottomToolTip = "Align images to bottom of Drop Zone";
    static constexpr const char* kAlignImagesCenterToolTip = "Align images to center of Drop Zone";
    static constexpr const char* kAlignImagesLeftToolTip = "Align images to left of Drop Zone";
    static constexpr const char* kAlignImagesRightToolTip = "Align images to right of Drop Zone";
    static constexpr const char* kAlignImagesTopToolTip = "Align images to top of Drop Zone";
    static constexpr const char* kAlignToolTip = "Align drop zone.";
    static constexpr const char* kAspectRatioDropZoneToolTip =
        "Change the aspect ratio for all images in the Drop Zone.";
    static constexpr const char* kBackColorToolTip = "Change the background color of the drop zone.";
    static constexpr const char* kCloneToolTip = "Clone the current DropZone.";
    static constexpr const char* kColorFilterToolTip = "Apply BW or Sepia Filter";
    static constexpr const char* kDeleteToolTip = "Delete the drop zone.";
    static constexpr const char* kDropZone2HelpToolTip = "Click for help with using Drop Zones.";
    static constexpr const char* kEditExternalToolTip = "Edit all images in an external editor.";
    static constexpr const char* kEditToolTip = "Edit the drop zone.";
    static constexpr const char* kFill = "Fill";
    static constexpr const char* kFit = "Fit";
    static constexpr const char* kFitFillToolTip = "Set image to fill the drop zone or fit to image ratio.";
    static constexpr const char* kLayeringToolTip = "Set layer order of drop zone.";
    static constexpr const char* kLayoutTab = "Layout";
    static constexpr const char* kShuffleToolTip = "Shuffle images within the drop zone.";
    static constexpr const char* kStyleTab = "Style";
    static constexpr const char* kToggleColumnRowToolTip =
        "Toggle between organizing images into columns or rows";
    static constexpr const char* kToggleLockToolTip = "Toggle between locked and unlocked image arrangement";

    // The path of the drop-zone tutorials on the product web site, whose host is the
    // installation setting "product.site".
    static constexpr const char* kTutorialPath = "/v7-drop-zone-tutorials/";
    static constexpr const char* kProductSiteSetting = "product.site";

    // The control of the zone (none is accepted: the control then does nothing) and, for the
    // brander's and the collage's controls, the look of their page.
    DropZoneControl(const std::shared_ptr<DropZone>& zone, const std::shared_ptr<BranderLook>& look);
    ~DropZoneControl() override;

    // Makes DropZone::GetUiControls answer a new control of the zone, without a look; the
    // application registers it at start-up.
    static void RegisterMaker();

    // Re-targeting a living control (the collage view does so) does not rebuild its menu.
    std::shared_ptr<DropZone> HandledDZ() const { return mHandledDZ.lock(); }
    void SetHandledDZ(const std::shared_ptr<DropZone>& zone) { mHandledDZ = zone; }
    std::shared_ptr<BranderLook> HandledLook() const { return mHandledLook.lock(); }
    void SetHandledLook(const std::shared_ptr<BranderLook>& look) { mHandledLook = look; }

    // The state-showing buttons of the main menu; nothing when their row was not added.
    const std::shared_ptr<MiniMenuButton>& RatioButton() const { return mRatioButton; }
    const std::shared_ptr<MiniMenuButton>& FitButton() const { return mFitButton; }
    const std::shared_ptr<MiniMenuButton>& ToggleRowColumnButton() const { return mToggleRowColumnButton; }
    const std::shared_ptr<MiniMenuButton>& LockButton() const { return mLockButton; }

    // Raised after a change of the zone's proportions or lines on a canvas whose height follows
    // its content; the brander's control passes it on, the collage view resizes its canvas.
    Delegates<>& CanvasSizeChanged() { return mCanvasSizeChanged; }

    // Puts the box back on the zone's rectangle; nothing, silently, without a zone.
    void ResyncPosition() override;
    // The column at the box's right edge, one pixel inside it, 8 pixels below its top.
    void SyncMenu() override;
    // The main menu's buttons, by the zone's kind and the module active in the window's module
    // state its canvas was handed (OrvixCanvas::Modules); the close button always.
    void AddMenuItems() override;
    // Captions, pictures and visibility from the zone's state, then the column is arranged again.
    void RefreshButtons() override;

    // Raises CanvasSizeChanged; the item is not used.
    virtual void OnCanvasSizeChanged(SubMenuItem& item);

    // --- Direct manipulation and layering ---------------------------------------------------

    // The layering button: opens the layering panel to the left of the button, or closes it.
    virtual void BringToFront(MiniMenuButton& button);
    // The layering panel's commands: the zone's place in the page's stacking order.
    virtual void MoveForward(SubMenuButton& button);
    virtual void MoveBackward(SubMenuButton& button);
    virtual void MoveToFront(SubMenuButton& button);
    virtual void MoveToBack(SubMenuButton& button);
    // The close button: the zone leaves its page (an undo step) and the control lets go of it.
    virtual void Delete(MiniMenuButton& button);
    // Opens each distinct picture of the zone in the photographer's editor.
    virtual void EditExternally(MiniMenuButton& button);
    // Opens the drop-zone tutorials in the browser.
    virtual void DropZone2Help(MiniMenuButton& button);

    // Layout, style and background commands
    // Every command reads HandledDZ afresh; with the zone gone it logs the guard's line and
    // changes nothing. A command that changes the page records its undo step before the change.
    // Submenus open 10 pixels left of the clicked button, in the coordinates of Menu, and a
    // second click of that button closes them.

    // Layout (DropZoneLayoutCommands.cpp). The zone-alignment commands move the zone within the
    // free area around it on its canvas; the image-alignment commands place the images within
    // the zone and leave the alignment row open.
    virtual void AlignDZBottom(MiniMenuButton& button);
    virtual void AlignDZCenter(MiniMenuButton& button);
    virtual void AlignDZCenterH(MiniMenuButton& button);
    virtual void AlignDZCenterV(MiniMenuButton& button);
    virtual void AlignDZLeft(MiniMenuButton& button);
    virtual void AlignDZRight(MiniMenuButton& button);
    virtual void AlignDZTop(MiniMenuButton& button);
    virtual void AlignImagesBottom(MiniMenuButton& button);
    virtual void AlignImagesCenter(MiniMenuButton& button);
    virtual void AlignImagesLeft(MiniMenuButton& button);
    virtual void AlignImagesRight(MiniMenuButton& button);
    virtual void AlignImagesTop(MiniMenuButton& button);
    // Opens or closes the alignment row ("Alignment", the DropIconMenu) beside the button.
    virtual void Alignment(MiniMenuButton& button);
    // Opens or closes the aspect-ratio panel ("AspectRatio", the DropDown) beside the button.
    virtual void AspectRatioButton(MiniMenuButton& button);
    // Switches the zone between filling and fitting its images; the button then names the mode.
    virtual void FitFillButton(MiniMenuButton& button);
    // The ratio choices close the panel; a ratio the zone already has changes nothing else.
    virtual void HorizontalAspectRatio(SubMenuButton& button);
    virtual void MatchOriginal(SubMenuButton& button);
    virtual void OneToOne(SubMenuButton& button);
    virtual void ThreeToTwo(SubMenuButton& button);
    virtual void VerticalAspectRatio(SubMenuButton& button);
    // Fixes the zone's line count (at least 1) and frees every line's size.
    virtual void LineCountChanged(LineCountMenuItem& item, std::int32_t count);
    // Locked: the zone stops choosing its line count. Unlocked: it chooses again and lays out.
    // Either way the item then shows the zone's line count.
    virtual void LineCountLockChanged(LineCountMenuItem& item, bool locked);
    // LineTypeMenuItem::kRowsRow lays the images out in rows, any other type in columns; the
    // line count and the line locks stay. The item may be none.
    virtual void LineTypeChanged(LineTypeMenuItem* item, const std::string& type);
    virtual void LineTypeToggled(MiniMenuButton& button);
    // Locks a zone that chooses its line count (every line's size held), else unlocks it. No
    // undo step.
    virtual void LockToggled(MiniMenuButton& button);
    // Puts the zone's frames in a random order.
    virtual void Shuffle(MiniMenuButton& button);

    // Style (DropZoneStyleCommands.cpp). With a look, every value goes into the look as well.
    // Opens or closes the Style panel: spacing, keyline stroke and drop shadow.
    virtual void Edit(MiniMenuButton& button);
    // Opens or closes the colour-filter panel, with the contrast item under a filter.
    virtual void BWButton(MiniMenuButton& button);
    // The filter of the button's tag (a GlobalDefs::EnumRecolorType; none gives None) for the
    // zone and all its frames, with the contrast last chosen under it.
    virtual void ChangeColorFilter(SubMenuButton& button);
    // The contrast of the zone and its frames, remembered for the zone's filter.
    virtual void ContrastChanged(ContrastMenuItem& item, double value);
    // Spacing in thousandths of the canvas's short side.
    virtual void SpacingChanged(SpacingMenuItem& item, double value);
    virtual void StrokeColorChanged(StrokeMenuItem& item, platform::Colour colour);
    virtual void StrokeWeightChanged(StrokeMenuItem& item, double value);
    virtual void ShadowBlurChanged(ShadowMenuItem& item, double value);
    virtual void ShadowColorChanged(ShadowMenuItem& item, platform::Colour colour);
    // Radians.
    virtual void ShadowDirectionChanged(ShadowMenuItem& item, double value);
    virtual void ShadowDistanceChanged(ShadowMenuItem& item, double value);
    virtual void ShadowOpacityChanged(ShadowMenuItem& item, double value);
    // The contrast item of the open colour-filter panel; none once that panel has closed.
    std::shared_ptr<ContrastMenuItem> ContrastSlider() const;
    // A line-count item the line commands keep in step, and an advanced-layout item they make
    // read the zone again, while the panel that shows it is open; no menu of this control
    // makes either.
    std::shared_ptr<LineCountMenuItem> LCMenuItem() const { return mLCMenuItem.lock(); }
    void SetLCMenuItem(const std::shared_ptr<LineCountMenuItem>& item) { mLCMenuItem = item; }
    std::shared_ptr<AdvancedLayoutMenuItem> AdvancedLayout() const { return mAdvancedLayout.lock(); }
    // The item lays its zone out where the control's canvas places it.
    void SetAdvancedLayout(const std::shared_ptr<AdvancedLayoutMenuItem>& item);

    // Background and brander look (DropZoneBackgroundCommands.cpp).
    // Opens or closes the background panel: the zone's background and outer buffers, or with a
    // look the look's background, square canvas and extension.
    virtual void BackColorButton(MiniMenuButton& button);
    // With a look the colour is the look's, and the zone's own background becomes transparent.
    virtual void BackColorChanged(FlatUIObject& item, platform::Colour colour);
    virtual void BackHSpacingChanged(BackgroundMenuItem& item, double value);
    virtual void BackVSpacingChanged(BackgroundMenuItem& item, double value);
    // The look handlers record no undo step and raise CanvasSizeChanged.
    virtual void BackSpacingChanged(BranderBGMenuItem& item, double value);
    virtual void SquareToggled(BranderSquareMenuItem& item, bool on);
    virtual void ExtensionDirectionChanged(BranderExtensionMenuItem& item, std::int32_t side);
    virtual void ExtensionSizeChanged(BranderExtensionMenuItem& item, double value);

protected:
    // Submenus stand this many pixels left of the button that opened them.
    static constexpr int kSubmenuGap = 10;

    // The zone, or none after the guard's log line ("HandledDZ"); likewise the look.
    std::shared_ptr<DropZone> GuardedDZ();
    std::shared_ptr<BranderLook> GuardedLook();
    // A value handler's steps: the zone guarded, then the value set as one edit of its page, on
    // the look too when the control has one. Answers the zone, or none when it has gone.
    std::shared_ptr<DropZone> ChangeZone(PageEdits::ZoneValue value, double to);
    std::shared_ptr<DropZone> ChangeZone(PageEdits::ZoneColour which, Color colour);
    // Raises CanvasSizeChanged while the canvas the control is over follows its content's height.
    void RaiseCanvasSizeChangedOnDynamicCanvas();
    // Puts the submenu's right edge kSubmenuGap left of the button (Menu's coordinates).
    static void PlaceBesideButton(FlatUIObject& submenu, const MiniMenuButton& button);
    // A handler for a panel item's event that runs the control's own operation (a subclass's
    // replacement included) while the control lives; the item never keeps the control alive.
    template <typename... Args>
    std::function<void(Args...)> BoundTo(void (DropZoneControl::*operation)(Args...)) {
        return [self = std::weak_ptr<DropZoneControl>(
                    std::static_pointer_cast<DropZoneControl>(shared_from_this())),
                operation](Args... args) {
            if (const auto control = self.lock())
                ((*control).*operation)(args...);
        };
    }

private:
    void AlignDZ(const std::string& direction, History::RunKind run);
    void AlignImages(GlobalDefs::EnumImageAlignment alignment);
    void SetZoneAspectRatio(GlobalDefs::EnumAspectRatio ratio);
    void RereadAdvancedLayout(const std::shared_ptr<DropZone>& zone);
    // The zone's shadow repainted where it was and is drawn, after a change of its shadow.
    void RepaintShadow(const std::shared_ptr<DropZone>& zone);
    void AddContrastSlider(SubMenuPanel& panel, const DropZone& zone);

    std::weak_ptr<ContrastMenuItem> mContrastSlider;
    std::weak_ptr<LineCountMenuItem> mLCMenuItem;
    std::weak_ptr<AdvancedLayoutMenuItem> mAdvancedLayout;
    // The zone laid out at once where the canvas places it (PageItemManager::LayOut), answering that
    // placement; nothing without a canvas.
    std::shared_ptr<PlacedZone> LayOut(const std::shared_ptr<DropZone>& zone);

public:
    // End of the layout, style and background commands

protected:
    // The column hangs from its top-left corner once the box has opened.
    void Event_Open() override;
    // A handle press: the undo snapshot of the resize that follows.
    void Event_CornerMouseDown() override;
    // A frame-line press: the undo snapshot of the move that follows.
    void Event_SideMouseDown() override;
    // Each resize step: the zone snapped and laid out at its new rectangle, pictures drawn with
    // the quick scaler meanwhile.
    void Event_CornerDragged(int left, int top, int width, int height) override;
    // Each move step: the zone moved by the pointer's movement; an open frame editor follows.
    void Event_SideDragged(const std::string& side, const Math::Vector2D& delta) override;
    // The end of a gesture: full-quality pictures again, and the spacing a snap lent is kept.
    void Event_BoxMouseUp(int x, int y) override;
    // Shrinks the zone to its pictures.
    void Event_FrameDoubleClicked() override;
    // A control closed in the middle of a resize leaves no quick scaling behind.
    void Event_ControlClose() override;

    // A handler for a menu button calling this control's operation of that name, the control
    // kept alive until the operation returns (the operation may close it), and nothing once the
    // control has gone.
    template <typename Button>
    std::function<void(Button&)> Bind(void (DropZoneControl::*operation)(Button&)) {
        std::weak_ptr<DropZoneControl> weak = std::static_pointer_cast<DropZoneControl>(shared_from_this());
        return [weak, operation](Button& button) {
            if (const auto self = weak.lock())
                ((*self).*operation)(button);
        };
    }
    // The design canvas the control is over (its parent), which shows the zone; nothing without a
    // zone or while the control is on no canvas.
    std::shared_ptr<OrvixCanvas> ZoneCanvas() const;
    // A subclass that builds a menu of its own names the button RefreshButtons writes the
    // zone's aspect ratio into.
    void SetRatioButton(std::shared_ptr<MiniMenuButton> button) { mRatioButton = std::move(button); }
    // History description "<zone id> <suffix>".
    std::string UndoDescription(const char* suffix) const;

private:
    // The four layering commands: close the panel first (MoveBackward) or after the guards, move
    // the zone from its place to the one `target` chooses, when `allowed` holds.
    enum class PanelClose { First, AfterGuards, Never };
    void Reorder(PanelClose close, const std::function<bool(std::size_t place, std::size_t count)>& allowed,
                 const std::function<std::size_t(std::size_t place, std::size_t count)>& target);
    // Quick scaling off and the zone's frames rendered again at full quality.
    void EndQuickScaling();

    std::weak_ptr<DropZone> mHandledDZ;
    std::weak_ptr<BranderLook> mHandledLook;
    std::shared_ptr<MiniMenuButton> mRatioButton;
    std::shared_ptr<MiniMenuButton> mFitButton;
    std::shared_ptr<MiniMenuButton> mToggleRowColumnButton;
    std::shared_ptr<MiniMenuButton> mLockButton;
    Delegates<> mCanvasSizeChanged;
    // This control switched quick scaling on and has not switched it off yet.
    bool mQuickScaling = false;
};
