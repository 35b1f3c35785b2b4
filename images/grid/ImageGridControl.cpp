#include "images/grid/ImageGridControl.h"

#include "core/events/EventId.h"
#include "core/events/EventManager.h"
#include "core/extensions/SortExtensions.h"
#include "core/math/Math.h"
#include "model/catalogue/ImageFilters.h"
#include "model/project/Image.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/assets/AssetWellPictures.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <algorithm>

std::shared_ptr<ImageGridControl> ImageGridControl::Create(ImageList images) {
    auto grid = std::make_shared<ImageGridControl>();
    grid->mScrollbar = std::make_shared<FlatUIScrollbar>();
    auto& bar = *grid->mScrollbar;
    bar.Reposition({0, 0, -1, -1});
    bar.SetWidth(FlatUIScrollbar::kThickness);
    bar.SetVisible(true);
    bar.SetAlignInside(true);
    std::weak_ptr<ImageGridControl> weak = grid;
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

    // The bus holds its listeners weakly: a grid that goes away drops out of it by itself. A
    // grid of a run without a bus (a tool, a benchmark) listens to nothing.
    if (EventManager::Current()) {
        grid->AddEventListener(EventIds::kImageFlagsChanged, &ImageGridControl::HandleImageFlagsChanged,
                               false);
        grid->AddEventListener(EventIds::kImageGroupsChanged, &ImageGridControl::HandleImageGroupsChanged,
                               false);
    }
    return grid;
}

std::shared_ptr<ImageGridControl> ImageGridControl::Self() {
    return std::static_pointer_cast<ImageGridControl>(shared_from_this());
}

ImageGridControl::CellRef ImageGridControl::Shared(Cell& cell) const {
    return std::static_pointer_cast<Cell>(cell.shared_from_this());
}

// --- Images, filter and sort -------------------------------------------------------------------

void ImageGridControl::SetImages(ImageList images) {
    // The roles of the old cells pass to the new cells of the same images, so the owner's idea
    // of the selection never names cells the grid has let go.
    ImageList selectedImages;
    for (const auto& cell : mSelectedItems) {
        cell->DeselectItem();
        selectedImages.push_back(cell->Image());
    }
    const bool hadSelection = !mSelectedItems.empty();
    const auto currentImage = mCurrentItem ? mCurrentItem->Image() : nullptr;
    const auto anchorImage = mLastSelected ? mLastSelected->Image() : nullptr;
    mSelectedItems.clear();
    mPriorSelections.clear();
    mCurrentItem = nullptr;
    mLastSelected = nullptr;

    mImages = std::move(images);
    mImageContainers.clear();
    SetSortMode(static_cast<GlobalDefs::EnumImageSortField>(
        SettingsManager::Instance().GetNumericPreference(kSortModeSettingsKey, 1)));
    UpdateUI();

    const auto shownCell = [this](const std::shared_ptr<Image>& image) -> CellRef {
        if (!image)
            return nullptr;
        const auto found = mImageContainers.find(image.get());
        return found != mImageContainers.end() && IsShown(found->second) ? found->second : nullptr;
    };
    for (const auto& image : selectedImages)
        if (const auto cell = shownCell(image)) {
            cell->SelectItem();
            mSelectedItems.push_back(cell);
        }
    if (const auto cell = shownCell(currentImage))
        MakeCurrent(cell);
    mLastSelected = shownCell(anchorImage);
    if (hadSelection)
        RaiseSelectionsChanged();
}

void ImageGridControl::UpdateUI() {
    FilterImages();
    Sort();
    // After the layout, so that it measures against the cells now shown.
    CleanupSelections();
}

void ImageGridControl::FilterImages() {
    mFilteredImages.clear();
    if (!mImageFilter)
        mImageFilter = std::make_shared<ImageFilterSet>();
    mFilteredImages = mImageFilter->Filter(mImages);
}

void ImageGridControl::Sort() {
    Sort(mSortMode);
}

void ImageGridControl::Sort(GlobalDefs::EnumImageSortField field) {
    SetSortMode(field);
    RefreshGroups();
    if (mSortMode == GlobalDefs::EnumImageSortField::Story)
        SortForStory(mStorySubsort);
    else
        SortNormal(mSortMode);
}

void ImageGridControl::SortNormal(GlobalDefs::EnumImageSortField field) {
    Extensions::SortImages(mFilteredImages, static_cast<std::int32_t>(field));
    LayoutImages(true);
}

void ImageGridControl::SortForStory(GlobalDefs::EnumImageSortField field) {
    for (auto& [index, images] : mGroupMap.ByIndex)
        Extensions::SortImages(images, static_cast<std::int32_t>(field));
    LayoutImages(true);
}

void ImageGridControl::SetImageFilter(std::shared_ptr<ImageFilterSet> filter) {
    mImageFilter = std::move(filter);
    UpdateUI();
}

void ImageGridControl::SetSortMode(GlobalDefs::EnumImageSortField mode) {
    if (mode == mSortMode)
        return;
    mSortMode = mode;
    SettingsManager::Instance().SetPreference(kSortModeSettingsKey, Variant(static_cast<std::int32_t>(mode)));
    if (mode != GlobalDefs::EnumImageSortField::Story)
        mStorySubsort = mode;
}

void ImageGridControl::SetThumbnailSize(double size) {
    mThumbnailSize = Math::Clamp(MinThumbnailSize, size, MaxThumbnailSize);
    Invalidate();
}

bool ImageGridControl::AlwaysShowScrollBar() const {
    return mScrollbar && mScrollbar->ShowAlways();
}

void ImageGridControl::SetAlwaysShowScrollBar(bool show) {
    if (mScrollbar)
        mScrollbar->SetShowAlways(show);
}

// --- Cells -------------------------------------------------------------------------------------

ImageGridControl::CellRef ImageGridControl::GetContainterForItem(const std::shared_ptr<Image>& image) {
    if (!image)
        return nullptr;
    const int size = platform::TruncateToInt32(mThumbnailSize);
    if (const auto found = mImageContainers.find(image.get()); found != mImageContainers.end()) {
        const auto& cell = found->second;
        if (cell->ThumbnailSize() != size)
            cell->SetThumbnailSize(size);
        cell->SetShowCurrentItemOutline(ShowCurrentItemOutline);
        cell->SetClickDeselects(ClickDeselects);
        return cell;
    }
    auto cell = std::make_shared<Cell>(image, size, false);
    cell->SetShowCurrentItemOutline(ShowCurrentItemOutline);
    cell->SetClickDeselects(ClickDeselects);
    std::weak_ptr<ImageGridControl> weak = Self();
    cell->SetGetSelectedSiblings([weak]() {
        const auto self = weak.lock();
        return self ? self->GetSelectedItems() : CellList{};
    });
    const auto bind = [weak](auto method) {
        return [weak, method](Cell& c) {
            if (const auto self = weak.lock())
                ((*self).*method)(c);
        };
    };
    cell->SelectedChanged().Add(bind(&ImageGridControl::HandleThumbSelectedChanged));
    cell->PropertyChanged().Add(bind(&ImageGridControl::HandleImagePropertyChanged));
    cell->GroupStatusChanged().Add(bind(&ImageGridControl::HandleGroupStatusChanged));
    cell->Dragged().Add([weak](Cell& c, int x, int y) {
        if (const auto self = weak.lock())
            self->HandleListItemsDragged(c, x, y);
    });
    cell->Clicked().Add(bind(&ImageGridControl::HandleItemClicked));
    cell->DoubleClicked().Add(bind(&ImageGridControl::HandleItemDoubleClicked));
    mImageContainers.emplace(image.get(), cell);
    return cell;
}

ImageGridControl::CellList ImageGridControl::GetImageContainers() const {
    CellList cells;
    cells.reserve(mImageContainers.size());
    for (const auto& [image, cell] : mImageContainers)
        cells.push_back(cell);
    return cells;
}

void ImageGridControl::RefreshItems() {
    for (const auto& child : mScrollPanel->Children())
        if (const auto cell = std::dynamic_pointer_cast<Cell>(child))
            cell->RefreshUI();
}

void ImageGridControl::HandleImagePropertyChanged(Cell& cell) {
    mImagePropertyChanged.Raise(*this, cell.Image());
}

void ImageGridControl::HandleGroupStatusChanged(Cell& cell) {
    const auto image = cell.Image(); // the refresh may let the cell go
    UpdateUI();
    mImagePropertyChanged.Raise(*this, image);
}

void ImageGridControl::HandleImageFlagsChanged(const std::shared_ptr<EventObject>&) {
    Invalidate();
}

void ImageGridControl::HandleImageGroupsChanged(const std::shared_ptr<EventObject>&) {
    Sort();
}
