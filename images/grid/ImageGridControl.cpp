#include "images/grid/ImageGridControl.h"

#include "core/events/EventId.h"
#include "core/events/EventManager.h"
#include "core/extensions/SortExtensions.h"
#include "model/catalogue/ImageFilters.h"
#include "model/project/Image.h"
#include "persistence/settings/SettingsManager.h"

std::shared_ptr<ImageGridControl> ImageGridControl::Create(SettingsManager& settings,
                                                           ImageGroupManager& catalogue, ImageList images,
                                                           IImageActions* commands) {
    auto grid = std::make_shared<ImageGridControl>(settings, catalogue, commands);
    Build(*grid, std::move(images));

    // The bus holds its listeners weakly: a grid that goes away drops out of it by itself. A
    // grid of a run without a bus (a tool, a benchmark) listens to nothing.
    if (EventManager::Current()) {
        grid->AddEventListener(EventIds::kImageFlagsChanged, &ImageGridControl::HandleImageFlagsChanged,
                               false);
        grid->AddEventListener(EventIds::kImageGroupsChanged, &ImageGridControl::HandleImageGroupsChanged,
                               false);
        grid->AddEventListener(EventIds::kFileNamesToggled, &ImageGridControl::HandleFileNamesToggled, false);
    }
    return grid;
}

// --- Images, filter and sort -------------------------------------------------------------------

void ImageGridControl::Event_ImagesReplaced() {
    // A new list's cells may be made in two steps, until every one is made once.
    mCellsMayWait = true;
    mRestAsked = false;
    mFirstScreenful = true;
    SetSortMode(
        static_cast<GlobalDefs::EnumImageSortField>(mSettings.GetNumericPreference(kSortModeSettingsKey, 1)));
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
        mImageFilter = mPassEveryImage = std::make_shared<ImageFilterSet>();
    mFilteredImages = mImageFilter->Filter(Images());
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
    // No filter where none is set shows what is shown: a well cleared as a project opens has just
    // laid out the project's photographs, and would sort and lay out thousands again.
    if (!filter && (!mImageFilter || mImageFilter == mPassEveryImage))
        return;
    mImageFilter = std::move(filter);
    UpdateUI();
}

void ImageGridControl::SetSortMode(GlobalDefs::EnumImageSortField mode) {
    if (mode == mSortMode)
        return;
    mSortMode = mode;
    // Remembered for the next grid; a mode the settings hold already (the one a new grid starts
    // in) is not written to the application database again.
    const auto value = static_cast<std::int32_t>(mode);
    if (const auto stored = mSettings.GetPreference(kSortModeSettingsKey);
        stored.IsNil() || stored.ToInt32() != value)
        mSettings.SetPreference(kSortModeSettingsKey, Variant(value));
    if (mode != GlobalDefs::EnumImageSortField::Story)
        mStorySubsort = mode;
}

// --- Cells -------------------------------------------------------------------------------------

ImageGridControl::CellRef ImageGridControl::MakeCell(const std::shared_ptr<Image>& image, int size) {
    return std::make_shared<GridThumbnailDataTemplate>(mSettings, image, size, false, mCommands);
}

void ImageGridControl::ConnectCell(const CellRef& cell) {
    auto& thumb = static_cast<GridThumbnailDataTemplate&>(*cell);
    std::weak_ptr<ImageGridControl> weak = std::static_pointer_cast<ImageGridControl>(shared_from_this());
    thumb.SetGetSelectedSiblings([weak]() {
        GridThumbnailDataTemplate::CellList cells;
        if (const auto self = weak.lock())
            for (const auto& selected : self->SelectedItems())
                cells.push_back(std::static_pointer_cast<GridThumbnailDataTemplate>(selected));
        return cells;
    });
    // The handlers hold the grid weakly and nothing more, which a handler keeps without an
    // allocation of its own: a grid makes a cell for each of thousands of photographs at once.
    thumb.PropertyChanged().Add([weak](GridThumbnailDataTemplate& c) {
        if (const auto self = weak.lock())
            self->HandleImagePropertyChanged(c);
    });
    thumb.GroupStatusChanged().Add([weak](GridThumbnailDataTemplate& c) {
        if (const auto self = weak.lock())
            self->HandleGroupStatusChanged(c);
    });
    cell->DoubleClicked().Add([weak](GridCell& c) {
        if (const auto self = weak.lock())
            self->HandleItemDoubleClicked(c);
    });
}

void ImageGridControl::RefreshItems() {
    for (const auto& child : Panel()->Children())
        if (const auto cell = std::dynamic_pointer_cast<GridThumbnailDataTemplate>(child))
            cell->RefreshUI();
}

void ImageGridControl::HandleImagePropertyChanged(GridThumbnailDataTemplate& cell) {
    mImagePropertyChanged.Raise(*this, cell.Image());
}

void ImageGridControl::HandleGroupStatusChanged(GridThumbnailDataTemplate& cell) {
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

void ImageGridControl::HandleFileNamesToggled(const std::shared_ptr<EventObject>&) {
    // The cells made so far: those made later read it as they are first shown.
    for (const auto& [image, cell] : Containers())
        if (const auto thumbnail = std::dynamic_pointer_cast<GridThumbnailDataTemplate>(cell))
            thumbnail->FileNamesSettingChanged();
}
