#include "images/grid/ThumbnailGridControl.h"

#include "core/math/Math.h"
#include "model/project/Image.h"
#include "platform/Desktop.h"
#include "platform/Memory.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/assets/AssetWellPictures.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <algorithm>
#include <cstdlib>

ThumbnailGridControl::~ThumbnailGridControl() = default;

void ThumbnailGridControl::Build(ThumbnailGridControl& grid, ImageList images) {
    grid.mScrollbar = std::make_shared<FlatUIScrollbar>();
    auto& bar = *grid.mScrollbar;
    bar.Reposition({0, 0, -1, -1});
    bar.SetWidth(FlatUIScrollbar::kThickness);
    bar.SetVisible(true);
    bar.SetAlignInside(true);
    std::weak_ptr<ThumbnailGridControl> weak =
        std::static_pointer_cast<ThumbnailGridControl>(grid.shared_from_this());
    bar.ValueChanged().Add([weak](FlatUIScrollbar& sender, int value) {
        if (const auto self = weak.lock())
            self->HandleScrollValueChanged(sender, value);
    });
    if (const auto icon = AssetLibrary::LinkIcon())
        grid.mMargin = icon->Width();
    grid.AddChild(grid.mScrollbar);

    grid.mScrollPanel = std::make_shared<FlatUIObject>();
    grid.mScrollPanel->Reposition({0, 0, grid.Width(), grid.Height()});
    grid.mScrollPanel->SetVisible(true);
    grid.mScrollPanel->SetConstrainChildren(true);
    bar.SetControlledObject(grid.mScrollPanel);
    grid.AddChild(grid.mScrollPanel);

    grid.SetImages(std::move(images));
}

ThumbnailGridControl::CellRef ThumbnailGridControl::Shared(Cell& cell) const {
    return std::static_pointer_cast<Cell>(cell.shared_from_this());
}

// --- Settings ------------------------------------------------------------------------------------

void ThumbnailGridControl::SetThumbnailSize(double size) {
    mThumbnailSize = Math::Clamp(MinThumbnailSize, size, MaxThumbnailSize);
    Invalidate();
}

bool ThumbnailGridControl::AlwaysShowScrollBar() const {
    return mScrollbar && mScrollbar->ShowAlways();
}

void ThumbnailGridControl::SetAlwaysShowScrollBar(bool show) {
    if (mScrollbar)
        mScrollbar->SetShowAlways(show);
}

// --- Images and cells ----------------------------------------------------------------------------

void ThumbnailGridControl::SetImages(ImageList images) {
    // The roles of the old cells pass to the new cells of the same images, so the owner's idea of
    // the selection never names cells the grid has let go.
    ImageList selectedImages;
    for (const auto& cell : mSelectedItems) {
        cell->DeselectItem();
        selectedImages.push_back(cell->Image());
    }
    const bool hadSelection = !mSelectedItems.empty();
    const auto currentImage = mCurrentItem ? mCurrentItem->Image() : nullptr;
    const auto anchorImage = mLastSelected ? mLastSelected->Image() : nullptr;
    if (mCurrentItem)
        mCurrentItem->SetIsCurrentItem(false);
    mSelectedItems.clear();
    mPriorSelections.clear();
    mCurrentItem = nullptr;
    mLastSelected = nullptr;

    mImages = std::move(images);
    mImageContainers.clear();
    Event_ImagesReplaced();
    UpdateUI();

    // The roles find their cells among all of them.
    if (hadSelection || currentImage || anchorImage)
        MakeDeferredCells();
    const auto shownCell = [this](const std::shared_ptr<Image>& image) -> CellRef {
        if (!image)
            return nullptr;
        for (const auto& child : mScrollPanel->Children()) {
            auto cell = std::static_pointer_cast<Cell>(child);
            if (cell->Image() && SameImage(*cell->Image(), *image))
                return cell;
        }
        return nullptr;
    };
    for (const auto& image : selectedImages)
        if (const auto cell = shownCell(image); cell && !cell->IsItemSelected()) {
            cell->SelectItem();
            mSelectedItems.push_back(cell);
        }
    if (const auto cell = shownCell(currentImage))
        MakeCurrent(cell);
    mLastSelected = shownCell(anchorImage);
    if (hadSelection)
        RaiseSelectionsChanged();
}

ThumbnailGridControl::CellList ThumbnailGridControl::GetImageContainers() const {
    MakeEveryCell();
    CellList cells;
    cells.reserve(mImageContainers.size());
    for (const auto& [image, cell] : mImageContainers)
        cells.push_back(cell);
    return cells;
}

const std::unordered_map<const Image*, ThumbnailGridControl::CellRef>&
ThumbnailGridControl::ImageContainers() const {
    MakeEveryCell();
    return mImageContainers;
}

const std::shared_ptr<FlatUIObject>& ThumbnailGridControl::ScrollPanel() const {
    MakeEveryCell();
    return mScrollPanel;
}

const std::map<std::int32_t, ThumbnailGridControl::CellList>& ThumbnailGridControl::ItemPositionMap() const {
    MakeEveryCell();
    return mItemPositionMap;
}

void ThumbnailGridControl::FitCell(Cell& cell, int size) {
    if (cell.ThumbnailSize() != size)
        cell.SetThumbnailSize(size);
}

ThumbnailGridControl::CellRef
ThumbnailGridControl::GetContainterForItem(const std::shared_ptr<Image>& image) {
    if (!image)
        return nullptr;
    const int size = platform::TruncateToInt32(mThumbnailSize);
    CellRef cell;
    if (const auto found = mImageContainers.find(image.get()); found != mImageContainers.end()) {
        cell = found->second;
        FitCell(*cell, size);
    } else {
        cell = MakeCell(image, size);
        std::weak_ptr<ThumbnailGridControl> weak =
            std::static_pointer_cast<ThumbnailGridControl>(shared_from_this());
        cell->SelectedChanged().Add([weak](Cell& sender) {
            if (const auto self = weak.lock())
                self->HandleThumbSelectedChanged(sender);
        });
        cell->Dragged().Add([weak](Cell& sender, int x, int y) {
            if (const auto self = weak.lock())
                self->HandleListItemsDragged(sender, x, y);
        });
        cell->Clicked().Add([weak](Cell& sender) {
            if (const auto self = weak.lock())
                self->HandleItemClicked(sender);
        });
        cell->SetHeldThumbs(mHeldThumbs);
        ConnectCell(cell);
        mImageContainers.emplace(image.get(), cell);
    }
    cell->SetShowCurrentItemOutline(ShowCurrentItemOutline);
    cell->SetClickDeselects(ClickDeselects);
    return cell;
}

ThumbnailGridControl::ImageList ThumbnailGridControl::ShownImages() const {
    ImageList images;
    for (const auto& cell : ShownCells())
        images.push_back(cell->Image());
    return images;
}

ThumbnailGridControl::CellList ThumbnailGridControl::ShownCells() const {
    CellList shown;
    if (!mScrollPanel)
        return shown;
    const int width = mScrollPanel->Width();
    const int height = mScrollPanel->Height();
    for (const auto& [row, cells] : mItemPositionMap) {
        // The cells of a row stand side by side at one height: a row above the view is passed
        // over whole, as a grid scrolled far down has thousands of them.
        if (!cells.empty() && cells.front() && cells.front()->Top() + cells.front()->Height() <= 0)
            continue;
        for (const auto& cell : cells) {
            if (!cell || !cell->Visible() || !cell->Image())
                continue;
            // Rows follow one another downwards: the rest lie below the view too.
            if (cell->Top() >= height)
                return shown;
            if (cell->Top() + cell->Height() > 0 && cell->Left() < width && cell->Left() + cell->Width() > 0)
                shown.push_back(cell);
        }
    }
    return shown;
}

// --- Painting ------------------------------------------------------------------------------------

void ThumbnailGridControl::Paint(const PaintEvent& e) {
    FlatUIObject::Paint(e);
    const auto shown = ShownCells();
    std::vector<ThumbHolder*> drawn;
    drawn.reserve(shown.size());
    for (const auto& cell : shown)
        drawn.push_back(cell.get());
    if (mHeldThumbs->Drawn(drawn) == 0)
        return;
    // The pictures let go of were made on the decoders' and fitters' threads, whose pools the
    // allocator keeps for them: once a scroll has come to rest, what it let go of is given back.
    if (!mScrollRested) {
        mScrollRested = std::make_unique<platform::Timer>();
        mScrollRested->SetPeriod(kScrollRestMilliseconds);
        mScrollRested->SetAction([] { platform::ReturnFreedMemory(); });
    }
    mScrollRested->SetMode(platform::Timer::Mode::Single);
}

std::size_t ThumbnailGridControl::ThumbsHeld() const {
    return mHeldThumbs->Count();
}

void ThumbnailGridControl::Event_Close() {
    mHeldThumbs->LetGoOfEvery();
}

// --- Scrolling -----------------------------------------------------------------------------------

void ThumbnailGridControl::HandleScrollValueChanged(FlatUIScrollbar&, int) {
    MakeDeferredCells();
    Invalidate();
}

bool ThumbnailGridControl::Event_MouseWheel(const WheelEvent&) {
    // The panel of cells takes the wheel for the bar; over the bar itself it goes on to the
    // objects behind the grid.
    return false;
}

void ThumbnailGridControl::ScrollToItem(const CellRef& cell) {
    if (!cell)
        return;
    GridRows::ScrollIntoView(*mScrollbar, *cell, LayoutMode != 0);
    Invalidate();
}

void ThumbnailGridControl::ScrollToItem(const std::shared_ptr<Image>& image) {
    MakeDeferredCells();
    if (image)
        ScrollToItem(GetContainterForItem(image));
}

void ThumbnailGridControl::ScrollToCurrentItem() {
    if (mCurrentItem)
        ScrollToItem(mCurrentItem);
}

// --- Drag ----------------------------------------------------------------------------------------

bool ThumbnailGridControl::OptionHeld() {
    return platform::HeldModifierKeys().Option;
}

void ThumbnailGridControl::HandleListItemsDragged(Cell& cell, int x, int y) {
    const auto pressed = cell.ClickPoint();
    if (std::abs(x - pressed.X) < kDragThreshold && std::abs(y - pressed.Y) < kDragThreshold)
        return;
    MakeDeferredCells(); // the drag may take the selected images' groups along
    const auto ref = Shared(cell);
    if (!cell.IsItemSelected()) {
        // As if a click had just selected it, with the keys held now.
        cell.SelectItem();
        HandleThumbSelectedChanged(cell);
    }
    if (ExpandDragSelection())
        RaiseSelectionsChanged();
    ImageList images;
    for (const auto& selected : mSelectedItems)
        images.push_back(selected->Image());
    if (images.empty())
        return;
    StartDrag(*ref, x, y, std::move(images));
}

void ThumbnailGridControl::StartDrag(Cell& cell, int x, int y, ImageList images) {
    const auto drag = GridDrag::Make(cell, x, y, DragKind(), cell.Image()->Thumb(), std::move(images));
    const auto self = shared_from_this(); // a drop may close the grid while the drag runs
    if (mDragStarter)
        mDragStarter(*this, drag);
    else if (const auto root = ParentHostCanvas())
        root->RunDrag(drag.Payload, drag.Thumbnail, drag.Area);
    Invalidate();
}
