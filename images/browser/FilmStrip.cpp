#include "images/browser/FilmStrip.h"

#include "core/events/EventId.h"
#include "core/events/EventObject.h"
#include "images/browser/EmptyImageWellPanel.h"
#include "images/browser/ImagesSummaryBar.h"
#include "images/grid/GridThumbnailDataTemplate.h"
#include "images/grid/ImageGridControl.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/FileTypes.h"
#include "platform/DragItem.h"
#include "platform/Timer.h"

#include <algorithm>

namespace {

constexpr platform::Colour kGridBackColor = 0xF2F2F2;

} // namespace

FilmStrip::FilmStrip(ProjectManager& projects, std::shared_ptr<ImageMetaController> controller,
                     std::shared_ptr<ImagesSummaryBar> summaryBar, Services services)
    : mProjects(projects), mServices(std::move(services)), mController(std::move(controller)),
      mSummaryBar(std::move(summaryBar)),
      mGrid(ImageGridControl::Create(projects.Settings(), projects.ImageGroups(), mController->Images(),
                                     mServices.ImageCommands)),
      mEmptyWellPanel(std::make_shared<EmptyImageWellPanel>()) {
    FileTypes::Init();
    AcceptFileDrop(FileTypes::Jpeg()->Name);
    SetHeight(mMinHeight);
    mSummaryBar->SetLeft(0);
    mSummaryBar->SetTop(0);
    mSummaryBar->SetFilterChanged([this](ImagesSummaryBar&, const std::shared_ptr<ImageFilterSet>& filter) {
        mGrid->SetImageFilter(filter);
        mFilterChanged.Raise(*this, filter);
    });
    mSummaryBar->SetResizeRequested([this](ImagesSummaryBar&, int dy) { HandleResizeRequested(dy); });
    mSummaryBar->SetSortRequest(
        [this](ImagesSummaryBar&, GlobalDefs::EnumImageSortField field) { HandleSortRequest(field); });
    mSummaryBar->DoubleClickHandlers().Add([this](FlatUIObject&, platform::Point) {
        if (IsCollapsed())
            Expand();
        else
            Collapse();
    });
    mGrid->SetAlwaysShowScrollBar(true);
    mGrid->SetSelectionMode(GlobalDefs::EnumListSelectionMode::Normal);
    mGrid->SelectOnNavigation = true;
    mGrid->ShowCurrentItemOutline = false;
    mGrid->LayoutMode = 2;
    mGrid->SetBackColor(kGridBackColor);
    mGrid->SelectionsChanged().Add([this](ThumbnailGridControl&, const ImageGridControl::CellList& cells) {
        HandleSelectionsChanged(cells);
    });
    mGrid->ImagePropertyChanged().Add([this](ImageGridControl&, const std::shared_ptr<Image>& image) {
        mImagePropertyChanged.Raise(*this, image);
    });
    mGrid->ItemClicked().Add([this](ThumbnailGridControl&, const ImageGridControl::CellRef& cell) {
        mItemClicked.Raise(*this, cell);
    });
    mGrid->ItemDoubleClicked().Add([this](ThumbnailGridControl&, const ImageGridControl::CellRef& cell) {
        HandleItemDoubleClicked(cell);
    });
}

FilmStrip::~FilmStrip() = default;

void FilmStrip::Event_Open() {
    // Shared only once made, the well registers at its first opening; the bus holds it weakly.
    if (!mListening) {
        mListening = true;
        for (const auto id :
             {EventIds::kImportedImageLoaded, EventIds::kImageImportComplete, EventIds::kImagesChanged})
            AddEventListener(id, &FilmStrip::OnImportedImageLoaded, false);
    }
    AdoptChild(mGrid);
    AdoptChild(mEmptyWellPanel);
    AdoptChild(mSummaryBar);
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
    mGrid->Reposition({0, gridTop, Width(), -1});
    // A collapsed well keeps its grid at no height.
    mGrid->SetHeight(std::max(0, Height() - gridTop));
    mEmptyWellPanel->Reposition(
        {0, gridTop + kEmptyWellInset, Width(), Height() - gridTop - kEmptyWellInset});
    Invalidate();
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

GlobalDefs::EnumListSelectionMode FilmStrip::SelectionMode() const {
    return mGrid->SelectionMode();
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

void FilmStrip::SetRequireFocusForHotKeys(bool require) {
    mGrid->RequireFocusForHotKeys = require;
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

bool FilmStrip::IsCollapsed() const {
    return mGrid->Height() == 0;
}

void FilmStrip::HandleResizeRequested(int dy) {
    const int wanted = mGrid->Height() + mSummaryBar->Height() - dy;
    const int h = std::clamp(wanted, mMinHeight, mMaxHeight);
    SetTop(Bottom() - h);
    mGrid->SetHeight(h - mSummaryBar->Height());
    SetHeight(h);
    if (const auto parent = Parent())
        parent->Invalidate();
    Invalidate();
}

void FilmStrip::HandleSortRequest(GlobalDefs::EnumImageSortField field) {
    mGrid->Sort(field);
    mGrid->SetHasFocus(true);
}

void FilmStrip::Collapse() {
    const auto parent = Parent();
    if (!parent)
        return;
    mPreCollapseHeight = Height();
    parent->Invalidate();
    SetTop(parent->Height() - mSummaryBar->Height());
    mGrid->SetHeight(0);
    SetHeight(mSummaryBar->Height());
    Invalidate();
}

void FilmStrip::Expand() {
    const auto parent = Parent();
    if (!parent)
        return;
    parent->Invalidate();
    SetTop(parent->Height() - mPreCollapseHeight);
    mGrid->SetHeight(mPreCollapseHeight - mSummaryBar->Height());
    SetHeight(mGrid->Height() + mSummaryBar->Height());
    Invalidate();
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
    // The controller first: the grid's clean-up of the selection reports to it, and the
    // controller's edits must not reach images the list no longer holds.
    mController->SetImages(images);
    mGrid->SetImages(std::move(images));
    // The bar counts the controller's images, which it shares with the well; an import changes
    // the list after the bar has counted its announcements.
    mSummaryBar->UpdateFilteredImageCount();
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

void FilmStrip::OnImportedImageLoaded(const std::shared_ptr<EventObject>& e) {
    const auto& images = mProjects.Images();
    if (e && SameEventId(e->EventType, EventIds::kImportedImageLoaded)) {
        const auto upperBound = static_cast<int>(images.size()) - 1;
        if (upperBound >= kImportRefreshAll && upperBound % kImportRefreshStep != 0)
            return;
        // The announcements of a shoot arrive together, all finding the same list: the well is
        // made afresh once for them, not once for each, which for a shoot of thousands made
        // hundreds of thousands of cells.
        if (images == mGrid->Images())
            return;
    }
    SetImages(images);
}

void FilmStrip::HandleSelectionsChanged(const std::vector<std::shared_ptr<GridCell>>& cells) {
    ImageList images;
    std::shared_ptr<Image> current;
    for (const auto& cell : cells) {
        images.push_back(cell->Image());
        if (cell->IsCurrentItem())
            current = cell->Image();
    }
    if (images.size() == 1)
        mController->SetSelectedImage(images.front());
    else if (mGrid->SelectionMode() == GlobalDefs::EnumListSelectionMode::Constrained)
        mController->SetSelectedImage(current);
    else
        mController->SetSelectedImage(nullptr);
    mController->SetSelectedImages(std::move(images));
}

void FilmStrip::HandleItemDoubleClicked(const std::shared_ptr<GridCell>& cell) {
    if (!cell)
        return;
    auto images = mController->GetSelectedImages();
    if (images.size() < 2)
        images = mController->Images();
    if (const auto& open = mServices.OpenImageBrowser)
        open(images, cell->Image());
}

void FilmStrip::SetDropReady(bool ready) {
    mEmptyWellPanel->IsDropReady = ready;
    Invalidate();
}

bool FilmStrip::Event_DragEnter(const DragEvent& e) {
    if (!e.Item.Files().empty())
        SetDropReady(true);
    return true;
}

void FilmStrip::Event_DragExit(const DragEvent&) {
    SetDropReady(false);
}

bool FilmStrip::Event_DropObject(const DropEvent& e) {
    if (!e.Item.Files().empty())
        if (const auto& import = mServices.ImportDroppedFiles)
            import(e.Item);
    SetDropReady(false);
    // Not consumed: the owner may act on the drop too.
    return false;
}
