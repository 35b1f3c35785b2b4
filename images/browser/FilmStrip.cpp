#include "images/browser/FilmStrip.h"

#include "images/browser/EmptyImageWellPanel.h"
#include "images/browser/ImagesSummaryBar.h"
#include "images/grid/ImageGridControl.h"
#include "model/catalogue/ImageMetaController.h"
#include "platform/Timer.h"

#include <algorithm>

FilmStrip::FilmStrip(std::shared_ptr<ImageMetaController> controller,
                     std::shared_ptr<ImagesSummaryBar> summaryBar)
    : mController(std::move(controller)), mSummaryBar(std::move(summaryBar)),
      mGrid(ImageGridControl::Create(mController->Images())),
      mEmptyWellPanel(std::make_shared<EmptyImageWellPanel>()) {
    mGrid->LayoutMode = 2;
    mGrid->SelectOnNavigation = true;
    mGrid->SetSelectionMode(GlobalDefs::EnumListSelectionMode::Normal);
    mGrid->SelectionsChanged().Add([this](ImageGridControl&, const auto&) { HandleSelectionsChanged(); });
    mGrid->ImagePropertyChanged().Add([this](ImageGridControl&, const std::shared_ptr<Image>& image) {
        mImagePropertyChanged.Raise(*this, image);
    });
    mGrid->ItemClicked().Add([this](ImageGridControl&, const ImageGridControl::CellRef& cell) {
        mItemClicked.Raise(*this, cell);
    });
    mSummaryBar->SetFilterChanged([this](ImagesSummaryBar&, const std::shared_ptr<ImageFilterSet>& filter) {
        mGrid->SetImageFilter(filter);
        mFilterChanged.Raise(*this, filter);
    });
}

FilmStrip::~FilmStrip() = default;

void FilmStrip::Event_Open() {
    AdoptChild(mSummaryBar);
    AdoptChild(mGrid);
    AdoptChild(mEmptyWellPanel);
    PositionControls();
    ShowOrHideEmptyWell();
    if (mOpenedBefore)
        return;
    mOpenedBefore = true;
    mInitialSelectionTimer = std::make_unique<platform::Timer>();
    mInitialSelectionTimer->SetPeriod(kInitialSelectionDelay);
    mInitialSelectionTimer->SetAction([this] { SelectInitialItem(); });
    mInitialSelectionTimer->SetMode(platform::Timer::Mode::Single);
}

void FilmStrip::PositionControls() {
    mSummaryBar->Reposition({0, 0, Width(), -1});
    const int gridTop = mSummaryBar->Height();
    mGrid->Reposition({0, gridTop, Width(), Height() - gridTop});
    mEmptyWellPanel->Reposition(
        {0, gridTop + kEmptyWellInset, Width(), Height() - gridTop - kEmptyWellInset});
}

void FilmStrip::ShowOrHideEmptyWell() {
    mEmptyWellPanel->SetVisible(mShowEmptyWellPanel && mGrid->Images().empty());
}

void FilmStrip::SetShowEmptyWellPanel(bool show) {
    mShowEmptyWellPanel = show;
    ShowOrHideEmptyWell();
}

void FilmStrip::SetClickDeselects(bool deselects) {
    mGrid->ClickDeselects = deselects;
}

void FilmStrip::SetSelectionMode(GlobalDefs::EnumListSelectionMode mode) {
    mGrid->SetSelectionMode(mode);
}

void FilmStrip::SetMaxSelections(std::int32_t maximum) {
    mGrid->MaxSelections = maximum;
}

void FilmStrip::SetShowCurrentItemOutline(bool show) {
    mGrid->ShowCurrentItemOutline = show;
}

void FilmStrip::SetMinHeight(int height) {
    mMinHeight = height;
    mMaxHeight = std::max(mMaxHeight, height);
}

void FilmStrip::SetMaxHeight(int height) {
    // An owner lower than it needs to be asks for a maximum under the minimum; the well then
    // keeps its minimum rather than shrinking below it.
    mMaxHeight = std::max(height, mMinHeight);
}

void FilmStrip::ResizeTo(int draggedHeight) {
    SetHeight(std::clamp(draggedHeight, mMinHeight, mMaxHeight));
}

void FilmStrip::NextImage() {
    mGrid->MoveRight();
}

void FilmStrip::PreviousImage() {
    mGrid->MoveLeft();
}

void FilmStrip::SetCurrentItem(const std::shared_ptr<Image>& image, bool select) {
    if (!image || !mGrid->ImageContainers().contains(image.get()))
        return;
    mGrid->SetCurrentItem(image, select);
    mGrid->ScrollToCurrentItem();
}

void FilmStrip::ClearFilter() {
    if (mGrid)
        mGrid->SetImageFilter(nullptr);
}

void FilmStrip::SetFilter(const std::shared_ptr<ImageFilterSet>& filter) {
    mGrid->SetImageFilter(filter);
}

void FilmStrip::SetImages(ImageList images) {
    mGrid->SetImages(std::move(images));
    ShowOrHideEmptyWell();
}

void FilmStrip::UpdateUI() {
    mGrid->UpdateUI();
    mSummaryBar->UpdateUI();
}

void FilmStrip::SelectInitialItem() {
    if (const auto& initial = mController->InitialSelection;
        initial && mGrid->ImageContainers().contains(initial.get()))
        mGrid->SelectItem(initial);
    else
        mGrid->SetCurrentToHome();
    mGrid->ScrollToCurrentItem();
}

void FilmStrip::HandleSelectionsChanged() {
    const auto selected = mGrid->GetSelectedItems();
    ImageList images;
    for (const auto& cell : selected)
        images.push_back(cell->Image());
    if (mController->SelectionMode == GlobalDefs::EnumListSelectionMode::Constrained) {
        const auto& current = mGrid->CurrentItem();
        mController->SetSelectedImage(selected.size() == 1 ? images.front()
                                      : current            ? current->Image()
                                                           : nullptr);
    }
    mController->SetSelectedImages(std::move(images));
}
