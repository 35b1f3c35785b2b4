#pragma once
// The base of every overlay control the design canvas puts over its selected item: a child of the
// canvas (so its parent coordinates are canvas pixels), painted over the page and given the mouse
// before the canvas. It carries the item's floating mini menu, kept centred above the control
// while the control moves, resizes, hides and shows, and up to two pop-outs hung from that menu:
// a drop-down panel and a drop-icon menu, of which opening either closes both. The box controls
// derive from it and make the menu when they open; this class makes none.
//
// The flat object's Close, Hidden, Revealed, Moved and Resized are handled here; a subclass hears
// them through the Event_Control... hooks, raised as each handler says.
//
// Main thread only. Made with std::make_shared, as every flat object.
#include "model/page/CanvasItem.h"
#include "ui/core/FlatUIObject.h"

#include <functional>
#include <memory>

class MiniMenu;
class SubMenuPanel;

class CanvasSelectionControl : public FlatUIObject, public ICanvasItemControl {
public:
    // The theme orange of the overlay controls, for the border and the handles.
    static constexpr platform::Colour kThemeOrange = 0xE25F21;

    // Captions the subclasses' menus share.
    static constexpr const char* k1to1 = "1:1";
    static constexpr const char* k3to2 = "3:2";
    static constexpr const char* kHorizontal = "Horizontal";
    static constexpr const char* kVertical = "Vertical";
    static constexpr const char* kOriginal = "Original";
    static constexpr const char* kAspectRatioToolTip = "Change the aspect ratio for images.";
    static constexpr const char* kOriginalColor = "Original Color";
    static constexpr const char* kBW1 = "Black & White 1";
    static constexpr const char* kBW2 = "Black & White 2";
    static constexpr const char* kBW3 = "Black & White 3";
    static constexpr const char* kBW4 = "Black & White 4";
    static constexpr const char* kSepia1 = "Sepia 1";
    static constexpr const char* kSepia2 = "Sepia 2";
    static constexpr const char* kSepia3 = "Sepia 3";
    static constexpr const char* kMoveBackward = "Move Backward";
    static constexpr const char* kMoveForward = "Move Forward";
    static constexpr const char* kMoveToBack = "Move to Back";
    static constexpr const char* kMoveToFront = "Move to Front";

    CanvasSelectionControl();
    ~CanvasSelectionControl() override;

    // The colour of the border subclasses draw and the fill of the resize handles.
    platform::Colour BorderColor() const { return mBorderColor; }
    void SetBorderColor(platform::Colour colour) { mBorderColor = colour; }
    // Pen width of that border, in pixels.
    int BorderThickness() const { return mBorderThickness; }
    void SetBorderThickness(int thickness) { mBorderThickness = thickness; }
    platform::Colour CircleOutlineColor() const { return mCircleOutlineColor; }
    void SetCircleOutlineColor(platform::Colour colour) { mCircleOutlineColor = colour; }
    // Half the side of a resize handle, in pixels.
    int CircleRadius() const { return mCircleRadius; }
    void SetCircleRadius(int radius) { mCircleRadius = radius; }
    // True: the menu lives in the control's top-most ancestor, placed in root coordinates; false:
    // it is the control's own child.
    bool MenuOnTop() const { return mMenuOnTop; }
    void SetMenuOnTop(bool onTop) { mMenuOnTop = onTop; }
    bool ShowResizeHandles() const { return mShowResizeHandles; }
    void SetShowResizeHandles(bool show) { mShowResizeHandles = show; }
    // From the control's top edge down to the menu's bottom edge, in pixels.
    int TopOffset() const { return mTopOffset; }
    void SetTopOffset(int offset) { mTopOffset = offset; }

    // The item's mini menu; nothing until a subclass makes it.
    const std::shared_ptr<MiniMenu>& Menu() const { return mMenu; }
    void SetMenu(std::shared_ptr<MiniMenu> menu) { mMenu = std::move(menu); }
    // The open drop-down panel and drop-icon menu. Setting either closes both open pop-outs first,
    // then hangs the new one (when given) from Menu, which must exist: setting one without a menu
    // raises FException. Escape closes the open drop-down as setting nothing does.
    const std::shared_ptr<SubMenuPanel>& DropDown() const { return mDropDown; }
    void SetDropDown(const std::shared_ptr<SubMenuPanel>& panel);
    const std::shared_ptr<MiniMenu>& DropIconMenu() const { return mDropIconMenu; }
    void SetDropIconMenu(const std::shared_ptr<MiniMenu>& menu);

    // One resize handle centred on (x, y): a square of side 2 x CircleRadius filled in
    // BorderColor and outlined one pixel wide in CircleOutlineColor, which the context keeps.
    virtual void DrawCircleControl(IGraphicsContext& g, int x, int y);
    // Places the control over its item again, after the item moved or the canvas was rescaled.
    virtual void ResyncPosition() {}
    // Centres Menu over the control with its bottom edge TopOffset below the control's top edge.
    virtual void SyncMenu();

    // Raises the subclass's Close, closes the pop-outs and the menu (which keeps its reference),
    // then closes the control as every flat object.
    void Close() override;

protected:
    // Handled here: the menu follows the control, then the subclass's hook runs.
    void Event_Hidden() final;
    void Event_Revealed() final;
    void Event_Moved() final;
    void Event_Resized() final;

    virtual void Event_ControlClose() {}
    virtual void Event_ControlHidden() {}
    virtual void Event_ControlRevealed() {}
    virtual void Event_ControlMoved() {}
    virtual void Event_ControlResized() {}

    // Hangs the panel from Menu, Escape closing it through `close` (the control's SetDropDown of
    // nothing), which Menu must exist for.
    void HangDropDown(const std::shared_ptr<SubMenuPanel>& panel,
                      std::function<void(CanvasSelectionControl&)> close);

private:
    void CloseDropDown();

    platform::Colour mBorderColor = kThemeOrange;
    int mBorderThickness = 2;
    platform::Colour mCircleOutlineColor = kThemeOrange;
    int mCircleRadius = 6;
    bool mMenuOnTop = true;
    bool mShowResizeHandles = true;
    int mTopOffset = 1;
    std::shared_ptr<MiniMenu> mMenu;
    std::shared_ptr<SubMenuPanel> mDropDown;
    std::shared_ptr<MiniMenu> mDropIconMenu;
};
