#include "modules/framework/GenericPlannerPage.h"

#include "canvas/design/OrvixCanvas.h"
#include "core/drawing/Texture.h"
#include "core/types/FException.h"
#include "model/page/CanvasContent.h"
#include "model/page/PageEdits.h"
#include "modules/framework/PlannerOfPages.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/assets/ShippedIcons.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <functional>

namespace {

std::shared_ptr<Texture>& SharedIconTexture() {
    static std::shared_ptr<Texture> texture;
    return texture;
}

// The shipped add-images icon as a grey silhouette (its shape filled with mid grey), scaled into
// a 64 x 64 texture.
std::shared_ptr<Texture> MakeIconTexture() {
    auto texture = std::make_shared<Texture>(GenericPlannerPage::kIconSize, GenericPlannerPage::kIconSize);
    const auto icon = AssetLibrary::AddImagesIcon();
    if (!icon)
        return texture;
    auto copy = platform::Picture::Create(icon->Width(), icon->Height());
    copy->Graphics()->DrawPicture(*icon, 0, 0);
    auto silhouette = platform::Picture::Create(icon->Width(), icon->Height(), 32);
    silhouette->Graphics()->SetForeColor(GenericPlannerPage::kIconGrey);
    silhouette->Graphics()->FillRect(0, 0, icon->Width(), icon->Height());
    if (const auto mask = copy->CopyMask())
        silhouette->ApplyMask(*mask);
    texture->Graphics()->DrawPicture(*silhouette, 0, 0, GenericPlannerPage::kIconSize,
                                     GenericPlannerPage::kIconSize, 0, 0, icon->Width(), icon->Height());
    return texture;
}

// A handler of a canvas event that calls `method` of the page with the canvas while both live.
template <typename... Args>
std::function<void(Args...)> ToPage(const std::weak_ptr<GenericPlannerPage>& page,
                                    const std::weak_ptr<OrvixCanvas>& canvas,
                                    void (GenericPlannerPage::*method)(OrvixCanvas&, Args...)) {
    return [page, canvas, method](Args... args) {
        const auto livePage = page.lock();
        const auto liveCanvas = canvas.lock();
        if (livePage && liveCanvas)
            ((*livePage).*method)(*liveCanvas, args...);
    };
}

} // namespace

std::shared_ptr<GenericPlannerPage> GenericPlannerPage::Self() {
    return std::static_pointer_cast<GenericPlannerPage>(shared_from_this());
}

void GenericPlannerPage::SetSelected(bool selected) {
    mSelected = selected;
    if (!selected)
        mDeselected.Raise(*this);
}

std::shared_ptr<Texture> GenericPlannerPage::AddPictureIconTex() {
    auto& texture = SharedIconTexture();
    if (!texture)
        texture = MakeIconTexture();
    return texture;
}

void GenericPlannerPage::SetAddPictureIconTex(std::shared_ptr<Texture> texture) {
    SharedIconTexture() = std::move(texture);
}

bool GenericPlannerPage::IsEmpty() const {
    return mContent == nullptr;
}

// --- Opening, canvas and menu -----------------------------------------------------------------

void GenericPlannerPage::Event_Open() {
    SetWidth(100);
    SetHeight(100);
    if (mContent)
        MakeCanvas();
    AcceptTextDrop();
    mOpen.Raise(*this);
}

void GenericPlannerPage::Event_Resized() {
    if (mCanvas)
        mCanvas->ScaleToFit(Width(), Height());
    Invalidate();
}

bool GenericPlannerPage::FitCanvas(int width, int height) {
    if (!mCanvas)
        return false;
    const platform::Size box{width, height};
    if (mFitted && mFitted->first == box &&
        mFitted->second == platform::Size{mCanvas->Width(), mCanvas->Height()})
        return false;
    mCanvas->ScaleToFit(width, height);
    mFitted.emplace(box, platform::Size{mCanvas->Width(), mCanvas->Height()});
    return true;
}

PlannerOfPages* GenericPlannerPage::Planner() const {
    return dynamic_cast<PlannerOfPages*>(Parent().get());
}

bool GenericPlannerPage::InParentView() const {
    const auto parent = Parent();
    return parent && Left() + Width() > 0 && Left() < parent->Width() && Top() + Height() > 0 &&
           Top() < parent->Height();
}

void GenericPlannerPage::Invalidate() {
    mFitted.reset();
    FlatUIObject::Invalidate();
}

std::shared_ptr<OrvixCanvas> GenericPlannerPage::ConstructCanvas() {
    return std::make_shared<OrvixCanvas>();
}

void GenericPlannerPage::MakeCanvas() {
    if (!mContent)
        throw FException("GenericPlannerPage::MakeCanvas: the page has no content");
    mCanvas = ConstructCanvas();
    // Drops on the tile edit its page, which the tile paints nothing of: it finds the zone under a
    // drop on a placement of its own, and leaves the page's zones where the designer placed them.
    mCanvas->SetRole(OrvixCanvas::PageRole::ShowsOnly);
    mCanvas->SetAllowUI(false);
    mCanvas->SetPage(mContent);
    mCanvas->SetWidth(mContent->GetWidth());
    mCanvas->SetHeight(mContent->GetHeight());
    // The page kind paints the page; the canvas only takes the pointer, and a double click on it
    // goes straight to its DoubleClick event.
    mCanvas->SetIgnorePaint(true);
    mCanvas->ScaleToWidth(Width(), true);

    // The canvas is the page's child: its handlers hold the page weakly, and reach the page
    // through its virtual operations, so a page kind's override receives them.
    const std::weak_ptr<GenericPlannerPage> page = Self();
    const std::weak_ptr<OrvixCanvas> canvas = mCanvas;
    mCanvas->DoubleClicked().Add(ToPage<int, int>(page, canvas, &GenericPlannerPage::CanvasDoubleClicked));
    mCanvas->CanvasClicked().Add(ToPage<int, int>(page, canvas, &GenericPlannerPage::CanvasClicked));
    mCanvas->ItemDropped().Add(ToPage<>(page, canvas, &GenericPlannerPage::CanvasItemDropped));
    AddChild(mCanvas);
    mCanvas->SetLeft(0);
    mCanvas->SetTop(0);

    mMenu = std::make_shared<MiniMenu>(Width() + kMenuGap, 0);
    mMenu->SetLocks(Anchors::Right | Anchors::Top);
    mMenu->SetHorizontal(false);
    mMenu->SetVisible(false);
    AddChild(mMenu);
    MakeMenuItems();
    mMenu->ArrangeChildren();
}

// --- Events of the canvas and the menu --------------------------------------------------------

void GenericPlannerPage::CanvasClicked(OrvixCanvas&, int, int) {
    mSelectedEvent.Raise(*this);
}

void GenericPlannerPage::CanvasDoubleClicked(OrvixCanvas&, int, int) {
    mZoomToPage.Raise(*this);
}

void GenericPlannerPage::CanvasItemDropped(OrvixCanvas&) {
    mSelectedEvent.Raise(*this);
}

void GenericPlannerPage::DeletePage(MiniMenuButton&) {
    mDeletePage.Raise(*this);
}

void GenericPlannerPage::LayoutsButtonPressed(MiniMenuButton&) {
    mSelectLayout.Raise(*this);
}

void GenericPlannerPage::PageCreated() {
    mPageCreated.Raise(*this, mContent);
}

// --- Drawing ----------------------------------------------------------------------------------

void GenericPlannerPage::DrawEmptyPage(IGraphicsContext& g) {
    g.SetForeColor(kEmptyWash);
    g.FillRect(0, 0, Width(), Height());
    const auto icon = AddPictureIconTex();
    const int x = platform::TruncateToInt32(Width() / 2.0 - icon->Width() / 2.0);
    const int y = platform::TruncateToInt32(Height() / 2.0 - icon->Height() / 2.0);
    g.DrawPicture(*icon, x, y, -1, -1, 0, 0, -1, -1);
}

// --- Dragging ---------------------------------------------------------------------------------

void GenericPlannerPage::HandleDragged(MiniMenuDragHandle&, int deltaX, int deltaY) {
    const auto parent = Parent();
    auto* const view = dynamic_cast<PlannerOfPages*>(parent.get());
    if (!view)
        throw FException("GenericPlannerPage::HandleDragged: the page is not in a planner");
    const auto self = Self();

    // One undo step per drag, taken at its first step, before the page first moves.
    if (mCanvas && mContent && view->DraggedPage() != self)
        PageEdits::BeginPageMove(*mContent);

    MoveToTop();
    SetLeft(Left() + deltaX);
    SetTop(Top() + deltaY);

    view->SetSelectedPageIndex(-1);
    view->SetDraggedPage(self);
    view->PositionPages();

    const auto& scrollbar = view->Scrollbar();
    if (AbsoluteTop() < parent->AbsoluteTop() + kScrollBand) {
        view->SetScrollingUp(true);
        scrollbar->SetValue(scrollbar->Value() - kScrollStep);
    } else {
        view->SetScrollingUp(false);
    }
    if (parent->AbsoluteTop() + parent->Height() - kScrollBand < AbsoluteTop()) {
        view->SetScrollingDown(true);
        scrollbar->SetValue(scrollbar->Value() + kScrollStep);
    } else {
        view->SetScrollingDown(false);
    }
}

void GenericPlannerPage::HandleReleased(MiniMenuDragHandle&) {
    auto* const view = Planner();
    if (!view)
        throw FException("GenericPlannerPage::HandleReleased: the page is not in a planner");
    view->SetScrollingUp(false);
    view->SetScrollingDown(false);
    view->SetDraggedPage(nullptr);
    view->PositionPages();
}
