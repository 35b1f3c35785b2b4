#pragma once
// One page thumbnail of a planner (GenericPlannerView): a flat object that holds one document
// page (Content) and shows it on a small design canvas of its own on which nothing can be
// edited, with a vertical mini menu floating 3 pixels right of its right edge for the page kind's
// drag handle and buttons. A page without content is an empty page: no canvas, no menu, and a
// placeholder (a faint wash with a grey add-images icon) that page kinds draw with DrawEmptyPage.
//
// The page turns presses, double clicks and drops on its canvas and the actions of its menu into
// events for its planner, and moves itself while its drag handle is dragged, scrolling the
// planner when it is held near the planner's top or bottom edge. Page kinds (album, brander,
// gallery) choose the canvas class, fill the menu (MakeMenuItems), place the label, paint the
// page and turn a drop on an empty page into content.
//
// Every handler receives the page as the sender; PageCreated also carries the new content.
// Made with std::make_shared; main thread only.
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <optional>
#include <utility>

class CanvasContent;
class FlatUILabel;
class MiniMenu;
class MiniMenuButton;
class MiniMenuDragHandle;
class OrvixCanvas;
class PlannerOfPages;
class Texture;

class GenericPlannerPage : public FlatUIObject {
public:
    // Pixels between the page's right edge and its menu.
    inline static constexpr int kMenuGap = 3;
    // The side of the add-images icon on an empty page.
    inline static constexpr int kIconSize = 64;
    // The empty page's wash: black, mostly transparent.
    inline static constexpr platform::Colour kEmptyWash = 0xF0000000;
    inline static constexpr platform::Colour kIconGrey = 0x808080;
    // How near (in pixels) the planner's top or bottom edge a dragged page's top edge scrolls the
    // planner, and by how much each step.
    inline static constexpr int kScrollBand = 40;
    inline static constexpr int kScrollStep = 25;

    GenericPlannerPage() = default;
    // A page showing `content` (nothing: an empty page).
    explicit GenericPlannerPage(std::shared_ptr<CanvasContent> content) : mContent(std::move(content)) {}

    // The page shown; nothing marks an empty page.
    const std::shared_ptr<CanvasContent>& Content() const { return mContent; }
    void SetContent(std::shared_ptr<CanvasContent> content) { mContent = std::move(content); }
    // The caption that page kinds make and place; the base only holds it.
    const std::shared_ptr<FlatUILabel>& Label() const { return mLabel; }
    void SetLabel(std::shared_ptr<FlatUILabel> label) { mLabel = std::move(label); }
    // Nothing until MakeCanvas.
    const std::shared_ptr<OrvixCanvas>& Canvas() const { return mCanvas; }
    void SetCanvas(std::shared_ptr<OrvixCanvas> canvas) { mCanvas = std::move(canvas); }
    const std::shared_ptr<MiniMenu>& Menu() const { return mMenu; }
    void SetMenu(std::shared_ptr<MiniMenu> menu) { mMenu = std::move(menu); }
    // Set by the planner. Every assignment of false raises Deselected, also when it was false.
    bool Selected() const { return mSelected; }
    void SetSelected(bool selected);

    // The grey add-images icon, 64 x 64, made on the first read and shared by every page of every
    // kind for the rest of the run. Setting it replaces the shared texture.
    static std::shared_ptr<Texture> AddPictureIconTex();
    static void SetAddPictureIconTex(std::shared_ptr<Texture> texture);

    // Also has the next FitCanvas scale the canvas afresh: what the page shows may have changed.
    void Invalidate() override;

    // True when the page has no content; the planner neither swaps with nor shows the menu of an
    // empty page.
    virtual bool IsEmpty() const;
    // Makes the canvas (no item interface, painting nothing itself, scaled to the page's width in
    // the content's proportions) and the hidden menu, and wires them. Needs Content.
    virtual void MakeCanvas();
    // The placeholder over the whole page: the wash and the icon centred.
    virtual void DrawEmptyPage(IGraphicsContext& g);
    // Raises PageCreated with Content. Page kinds call it when an empty page has just received
    // content, before MakeCanvas; the planner then appends a new empty page after this one.
    virtual void PageCreated();

    // The canvas's events: a press and a drop raise Selected, a double click ZoomToPage.
    virtual void CanvasClicked(OrvixCanvas& canvas, int x, int y);
    virtual void CanvasDoubleClicked(OrvixCanvas& canvas, int x, int y);
    virtual void CanvasItemDropped(OrvixCanvas& canvas);
    // The delete button's action: DeletePage, on which the module's planner takes the page off its
    // sub-project as one edit.
    virtual void DeletePage(MiniMenuButton& button);
    // The layouts button's action: raises SelectLayout.
    virtual void LayoutsButtonPressed(MiniMenuButton& button);
    // One step of a drag by the handle: the pointer's movement since the previous step. The
    // page's parent must be a planner (PlannerOfPages; FException otherwise).
    virtual void HandleDragged(MiniMenuDragHandle& handle, int deltaX, int deltaY);
    // The end of the drag: the planner puts the page into the grid cell of its index.
    virtual void HandleReleased(MiniMenuDragHandle& handle);

    Delegates<GenericPlannerPage&>& DeletePageHandlers() { return mDeletePage; }
    Delegates<GenericPlannerPage&>& DeselectedHandlers() { return mDeselected; }
    // Last step of opening, after the canvas and menu were made.
    Delegates<GenericPlannerPage&>& OpenHandlers() { return mOpen; }
    Delegates<GenericPlannerPage&, const std::shared_ptr<CanvasContent>&>& PageCreatedHandlers() {
        return mPageCreated;
    }
    Delegates<GenericPlannerPage&>& SelectedHandlers() { return mSelectedEvent; }
    Delegates<GenericPlannerPage&>& SelectLayoutHandlers() { return mSelectLayout; }
    Delegates<GenericPlannerPage&>& ZoomToPageHandlers() { return mZoomToPage; }

protected:
    // 100 x 100 until the planner lays the page out; canvas and menu when there is content; text
    // drops accepted (the program's image drags carry a text marker); then Open.
    void Event_Open() override;
    // The canvas fitted into the page's box in the content's proportions.
    void Event_Resized() override;

    // A plain design canvas; page kinds return their own canvas class.
    virtual std::shared_ptr<OrvixCanvas> ConstructCanvas();
    // Page kinds add the drag handle and buttons to Menu here.
    virtual void MakeMenuItems() {}
    // Page kinds that centre the canvas do it here; the base never calls it.
    virtual void PositionCanvas() {}
    // Scales the canvas to fit the box (page kinds call it before they paint) unless it fits that
    // box already: scaling passes through the page's own size, so done before every paint it
    // would ask for a repaint of the page every time. True when it scaled.
    bool FitCanvas(int width, int height);
    // Whether any of the page lies within its parent's rectangle: the part of the planner shown.
    bool InParentView() const;
    // The planner the page stands in (its parent); nothing when it stands in none.
    PlannerOfPages* Planner() const;

private:
    std::shared_ptr<GenericPlannerPage> Self();

    std::shared_ptr<CanvasContent> mContent;
    std::shared_ptr<FlatUILabel> mLabel;
    std::shared_ptr<OrvixCanvas> mCanvas;
    std::shared_ptr<MiniMenu> mMenu;
    bool mSelected = false;
    // The box the canvas was last fitted into and the canvas's size then.
    std::optional<std::pair<platform::Size, platform::Size>> mFitted;

    Delegates<GenericPlannerPage&> mDeletePage;
    Delegates<GenericPlannerPage&> mDeselected;
    Delegates<GenericPlannerPage&> mOpen;
    Delegates<GenericPlannerPage&, const std::shared_ptr<CanvasContent>&> mPageCreated;
    Delegates<GenericPlannerPage&> mSelectedEvent;
    Delegates<GenericPlannerPage&> mSelectLayout;
    Delegates<GenericPlannerPage&> mZoomToPage;
};
