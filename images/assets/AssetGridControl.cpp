#include "images/assets/AssetGridControl.h"

#include "images/assets/PatternDataTemplate.h"
#include "images/assets/RoomDataTemplate.h"
#include "model/project/Image.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/assets/AssetWellPictures.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/core/ScopedFlag.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A real position or size as whole pixels, the fraction dropped.
int Trunc(double value) {
    return platform::TruncateToInt32(value);
}

} // namespace

std::shared_ptr<AssetGridControl> AssetGridControl::Create(ImageList images) {
    auto grid = std::make_shared<AssetGridControl>();
    grid->mScrollbar = std::make_shared<FlatUIScrollbar>();
    auto& bar = *grid->mScrollbar;
    bar.Reposition({0, 0, -1, -1});
    bar.SetWidth(FlatUIScrollbar::kThickness);
    bar.SetVisible(true);
    bar.SetAlignInside(true);
    std::weak_ptr<AssetGridControl> weak = grid;
    bar.ValueChanged().Add([weak](FlatUIScrollbar& sender, int value) {
        if (const auto self = weak.lock())
            self->HandleScrollValueChanged(sender, value);
    });
    if (const auto icon = AssetLibrary::LinkIcon())
        grid->mMargin = icon->Width();
    grid->AddChild(grid->mScrollbar);

    grid->mScrollPanel = std::make_shared<FlatUIObject>();
    grid->mScrollPanel->Reposition({0, 0, grid->Width(), grid->Height()});
    grid->mScrollPanel->SetVisible(true);
    grid->mScrollPanel->SetConstrainChildren(true);
    bar.SetControlledObject(grid->mScrollPanel);
    grid->AddChild(grid->mScrollPanel);

    grid->SetImages(std::move(images));
    return grid;
}

AssetGridControl::~AssetGridControl() = default;

AssetGridControl::CellRef AssetGridControl::Shared(Cell& cell) const {
    return std::static_pointer_cast<Cell>(cell.shared_from_this());
}

// --- Settings ------------------------------------------------------------------------------------

void AssetGridControl::SetThumbnailSize(double size) {
    mThumbnailSize = std::clamp(size, MinThumbnailSize, std::max(MinThumbnailSize, MaxThumbnailSize));
    Invalidate();
}

bool AssetGridControl::AlwaysShowScrollBar() const {
    return mScrollbar && mScrollbar->ShowAlways();
}

void AssetGridControl::SetAlwaysShowScrollBar(bool show) {
    if (mScrollbar)
        mScrollbar->SetShowAlways(show);
}

void AssetGridControl::SetAssetDropPanel(std::shared_ptr<FlatUIObject> panel) {
    mAssetDropPanel = std::move(panel);
    if (mAssetDropPanel) {
        mAssetDropPanel->SetHeight(Height());
        mAssetDropPanel->SetTop(0);
        mAssetDropPanel->SetLeft(kDropPanelLeft);
        AddChild(mAssetDropPanel);
        PositionScrollPanelForRow();
    }
    LayoutImages(true);
}

// --- Images and cells ----------------------------------------------------------------------------

void AssetGridControl::SetImages(ImageList images) {
    // The gallery makes new room records for every list, so the roles of the old cells pass to
    // the new cells of the images with the same ids; the owner never acts on cells let go.
    std::vector<Guid> selectedIds;
    for (const auto& cell : mSelectedItems) {
        cell->DeselectItem();
        selectedIds.push_back(cell->Image()->Id());
    }
    const bool hadSelection = !mSelectedItems.empty();
    const auto currentId = mCurrentItem ? std::optional<Guid>(mCurrentItem->Image()->Id()) : std::nullopt;
    const auto anchorId = mLastSelected ? std::optional<Guid>(mLastSelected->Image()->Id()) : std::nullopt;
    if (mCurrentItem)
        mCurrentItem->SetIsCurrentItem(false);
    mSelectedItems.clear();
    mPriorSelections.clear();
    mCurrentItem = nullptr;
    mLastSelected = nullptr;

    mImages = std::move(images);
    mImageContainers.clear();
    UpdateUI();

    const auto shownCell = [this](const std::optional<Guid>& id) -> CellRef {
        if (!id)
            return nullptr;
        for (const auto& child : mScrollPanel->Children()) {
            auto cell = std::static_pointer_cast<Cell>(child);
            if (cell->Image()->Id() == *id)
                return cell;
        }
        return nullptr;
    };
    for (const auto& id : selectedIds)
        if (const auto cell = shownCell(id); cell && !cell->IsItemSelected()) {
            cell->SelectItem();
            mSelectedItems.push_back(cell);
        }
    if (const auto cell = shownCell(currentId))
        MakeCurrent(cell);
    mLastSelected = shownCell(anchorId);
    if (hadSelection)
        RaiseSelectionsChanged();
}

void AssetGridControl::UpdateUI() {
    CleanupSelections();
    LayoutImages(true);
}

AssetGridControl::CellList AssetGridControl::GetImageContainers() const {
    CellList cells;
    for (const auto& [image, cell] : mImageContainers)
        cells.push_back(cell);
    return cells;
}

AssetGridControl::CellRef AssetGridControl::GetContainterForItem(const std::shared_ptr<Image>& image) {
    if (!image)
        return nullptr;
    const int size = Trunc(mThumbnailSize);
    CellRef cell;
    if (const auto found = mImageContainers.find(image.get()); found != mImageContainers.end()) {
        cell = found->second;
        cell->SetThumbnailSize(size);
    } else {
        if (AssetType == GlobalDefs::EnumAssetType::Room)
            cell = std::make_shared<RoomDataTemplate>(image, size);
        else
            cell = std::make_shared<PatternDataTemplate>(image, size);
        std::weak_ptr<AssetGridControl> weak = std::static_pointer_cast<AssetGridControl>(shared_from_this());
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
        mImageContainers.emplace(image.get(), cell);
    }
    cell->SetShowCurrentItemOutline(ShowCurrentItemOutline);
    cell->SetClickDeselects(ClickDeselects);
    return cell;
}

// --- Layout --------------------------------------------------------------------------------------

void AssetGridControl::Event_Resized() {
    if (LayoutMode == 2)
        PositionScrollPanelForRow();
    LayoutImages(false);
    Invalidate();
}

bool AssetGridControl::Event_MouseWheel(const WheelEvent&) {
    // The scroll bar follows the panel's wheel; the grid declines it.
    return false;
}

void AssetGridControl::LayoutImages(bool rebuild) {
    // A pass asked for while one runs (a resize from inside it) is dropped, not queued.
    if (mDoingLayout)
        return;
    {
        ScopedFlag doing(mDoingLayout);
        if (LayoutMode != 0)
            LayoutSingleRow(rebuild);
        else
            LayoutGrid(rebuild);
    }
    Invalidate();
}

void AssetGridControl::CalculateOptimalThumbnailSize() {
    // Measured on the grid's own width: the panel takes that width only at the end of the pass,
    // and a size from its old width would leave a widened grid's cells sized for the old one.
    const int available = Width() - mGutter - mMargin - mGutter;
    const int pitch = kBaseThumbnailSize + mMargin;
    const int columns = Trunc(static_cast<double>(available) / pitch);
    const int rest = available - columns * pitch;
    const int extra = columns + 1 == 0 ? 0 : rest / (columns + 1);
    SetThumbnailSize(extra > 0 ? kBaseThumbnailSize - extra : kBaseThumbnailSize);
}

void AssetGridControl::LayoutGrid(bool rebuild) {
    if (rebuild)
        mScrollPanel->ClearChildren();
    mItemPositionMap.clear();
    CalculateOptimalThumbnailSize();
    const double size = mThumbnailSize;
    int x = mMargin + mGutter;
    int y = mMargin + mGutter - mScrollbar->Value();
    int row = 0;
    int column = 0;
    for (const auto& image : mImages) {
        const auto cell = GetContainterForItem(image);
        if (!cell)
            continue;
        cell->SetTop(y);
        cell->SetLeft(x);
        cell->SetY(row);
        cell->SetX(column);
        if (rebuild)
            mScrollPanel->AddChild(cell);
        UpdatePositionMap(cell, row);
        x = Trunc(x + size + mMargin);
        if (Width() < x + size + mMargin + mGutter) {
            ++row;
            column = 0;
            y = Trunc(y + size + mMargin);
            x = mMargin + mGutter;
        } else {
            ++column;
        }
    }
    mScrollbar->SetWidth(FlatUIScrollbar::kThickness);
    mScrollbar->SetHeight(Height());
    mScrollbar->SetOrientation(FlatUIScrollbar::Orientation::Vertical);
    mScrollPanel->SetWidth(Width());
    mScrollPanel->SetHeight(Height());
    mScrollbar->Resync();
}

void AssetGridControl::LayoutSingleRow(bool rebuild) {
    if (rebuild)
        mScrollPanel->ClearChildren();
    mItemPositionMap.clear();
    SetThumbnailSize(Height() - 2 * mMargin);
    const double size = mThumbnailSize;
    const int value = mScrollbar->Value();
    int x = mAssetDropPanel ? -value : mMargin - value;
    int column = 0;
    for (const auto& image : mImages) {
        const auto cell = GetContainterForItem(image);
        if (!cell)
            continue;
        // The panel sits kRowBarHeight down, so the row starts Margin below the grid's top.
        cell->SetTop(mMargin - kRowBarHeight);
        cell->SetLeft(x);
        cell->SetY(0);
        cell->SetX(column);
        if (rebuild)
            mScrollPanel->AddChild(cell);
        UpdatePositionMap(cell, 0);
        x = Trunc(x + size + mMargin);
        ++column;
    }
    PositionScrollPanelForRow();
}

void AssetGridControl::PositionScrollPanelForRow() {
    if (LayoutMode == 2) {
        if (mAssetDropPanel) {
            mAssetDropPanel->SetHeight(Height());
            const int edge = mAssetDropPanel->Left() + mAssetDropPanel->Width();
            mScrollPanel->SetWidth(Width() - edge);
            mScrollPanel->SetLeft(edge);
        } else {
            mScrollPanel->SetWidth(Width());
            mScrollPanel->SetLeft(0);
        }
        mScrollPanel->SetHeight(Height() - kRowBarHeight);
        mScrollPanel->SetTop(kRowBarHeight);
        mScrollbar->SetHeight(kRowBarHeight);
        mScrollbar->SetWidth(mScrollPanel->Width());
        mScrollbar->SetLeft(mScrollPanel->Left());
        mScrollbar->SetOrientation(FlatUIScrollbar::Orientation::Horizontal);
    }
    mScrollbar->Resync();
}

void AssetGridControl::UpdatePositionMap(const CellRef& cell, int row) {
    mItemPositionMap[row].push_back(cell);
}

// --- Scrolling -----------------------------------------------------------------------------------

void AssetGridControl::HandleScrollValueChanged(FlatUIScrollbar&, int) {
    Invalidate();
}

void AssetGridControl::ScrollToItem(const CellRef& cell) {
    if (!cell)
        return;
    GridRows::ScrollIntoView(*mScrollbar, *cell, LayoutMode != 0);
    Invalidate();
}

void AssetGridControl::ScrollToItem(const std::shared_ptr<Image>& image) {
    if (image)
        ScrollToItem(GetContainterForItem(image));
}

void AssetGridControl::ScrollToCurrentItem() {
    if (mCurrentItem)
        ScrollToItem(mCurrentItem);
}

// --- Drag ----------------------------------------------------------------------------------------

void AssetGridControl::HandleListItemsDragged(Cell& cell, int x, int y) {
    const auto pressed = cell.ClickPoint();
    if (std::abs(x - pressed.X) < kDragThreshold && std::abs(y - pressed.Y) < kDragThreshold)
        return;
    const auto ref = Shared(cell);
    if (!cell.IsItemSelected()) {
        // As if a click had just selected it, with the keys held now.
        cell.SelectItem();
        HandleThumbSelectedChanged(cell);
    }
    ImageList images;
    for (const auto& selected : mSelectedItems)
        images.push_back(selected->Image());
    if (images.empty())
        return;
    StartDrag(*ref, x, y, std::move(images));
}

void AssetGridControl::StartDrag(Cell& cell, int x, int y, ImageList images) {
    const auto kind = AssetType == GlobalDefs::EnumAssetType::Room ? DragPayload::Kind::RoomTemplate
                                                                   : DragPayload::Kind::Images;
    const auto drag = GridDrag::Make(cell, x, y, kind, cell.Image()->Thumb(), std::move(images));
    const auto self = shared_from_this(); // a drop may close the grid while the drag runs
    if (mDragStarter)
        mDragStarter(*this, drag);
    else if (const auto root = ParentHostCanvas())
        root->RunDrag(drag.Payload, drag.Thumbnail, drag.Area);
    Invalidate();
}
