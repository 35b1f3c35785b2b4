#include "images/browser/ImageGroupPanel.h"

#include "core/events/EventId.h"
#include "core/types/InterfaceColors.h"
#include "images/browser/ImageBrowserSummaryBar.h"
#include "images/browser/ImageReviewDataTemplate.h"
#include "images/browser/MetaDataPanel.h"
#include "images/grid/GridThumbnailDataTemplate.h"
#include "images/grid/ImageGridControl.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/project/ProjectManager.h"
#include "persistence/settings/SettingsManager.h"
#include "ui/styled/CollapsablePanel.h"

ImageGroupPanel::ImageGroupPanel(ProjectManager& projects, ImageList images,
                                 std::shared_ptr<Image> initialSelection, IImageActions* imageCommands)
    : ImageBrowserPanelBase(projects, {}), mInitalSelection(std::move(initialSelection)) {
    SetBackColor(GlobalDefs::LightPanelBackColor().value);
    mController = std::make_shared<ImageMetaController>(projects.Keywords(), std::move(images));
    mController->ShowLinkButton = true;
    mController->ImagePropertyChanged = [this](ImageMetaController&, const auto&) {
        mImageGrid->UpdateUI();
        mSummaryBar->UpdateUI();
        mMetaPanel->UpdateUI();
    };

    mMetaPanel = std::make_shared<MetaDataPanel>(mController);
    mRightPanel = MakeTagOptionsPanel(mMetaPanel, [this] {
        mRightPanelWidth = mRightPanel->Width();
        PositionControls();
    });

    mImageGrid = ImageGridControl::Create(projects.Settings(), projects.ImageGroups(), mController->Images(),
                                          imageCommands);
    mImageGrid->LayoutMode = 0;
    mImageGrid->RequireFocusForHotKeys = false;
    mImageGrid->SelectionsChanged().Add(
        [this](ThumbnailGridControl&, const ImageGridControl::CellList& cells) {
            HandleGridSelectionsChanged(cells);
        });
    mImageGrid->ImagePropertyChanged().Add([this](ImageGridControl&, const auto&) {
        mMetaPanel->UpdateUI();
        mSummaryBar->UpdateUI();
    });
    mImageGrid->ItemDoubleClicked().Add([this](ThumbnailGridControl&, const ImageGridControl::CellRef& cell) {
        RaiseItemDoubleClicked(cell);
    });

    mSummaryBar = std::make_shared<ImageBrowserSummaryBar>(Projects(), mController);
    mSummaryBar->SetLeft(0);
    mSummaryBar->SetResizeable(false);
    mSummaryBar->SetSortRequest(
        [this](ImagesSummaryBar&, GlobalDefs::EnumImageSortField field) { HandleSortRequest(field); });
    mSummaryBar->SetFilterChanged([this](ImagesSummaryBar&, const std::shared_ptr<ImageFilterSet>& filter) {
        HandleFilterChanged(filter);
    });
}

void ImageGroupPanel::Event_Open() {
    // Shared only once made, the panel registers at its first opening; the bus holds it weakly.
    if (!mListening) {
        mListening = true;
        AddEventListener(EventIds::kFileNamesToggled, &ImageGroupPanel::OnDisplayChange, false);
        AddEventListener(EventIds::kMetadataRead, &ImageGroupPanel::OnMetaDataRead, false);
        AddEventListener(EventIds::kImportedImageLoaded, &ImageGroupPanel::OnProjectImagesChanged, false);
        AddEventListener(EventIds::kImagesChanged, &ImageGroupPanel::OnProjectImagesChanged, false);
    }
    for (const auto& child : std::vector<std::shared_ptr<FlatUIObject>>{mRightPanel, mImageGrid, mSummaryBar})
        AdoptChild(child);
    PositionControls();
    mShowFileNames = Projects().Settings().GetPreference(ImageReviewDataTemplate::kViewFileNames).ToBoolean();
    // Shown again after another view changed the photographs (rated one, say): the panel shows
    // them as they are now.
    mMetaPanel->UpdateUI();
}

void ImageGroupPanel::PositionControls() {
    const int w = Width();
    const int h = Height();
    mSummaryBar->Reposition({0, h - mBottomPanelHeight, w, mBottomPanelHeight});
    mRightPanel->Reposition(
        {w - mRightPanelWidth, kRightPanelTop, mRightPanelWidth, h - mBottomPanelHeight - kRightPanelTop});
    mImageGrid->Reposition({0, 0, w - mRightPanelWidth, h - mBottomPanelHeight});
    Invalidate();
}

void ImageGroupPanel::SetImages(ImageList images) {
    mController->SetImages(images);
    mImageGrid->SetImages(std::move(images));
}

std::shared_ptr<Image> ImageGroupPanel::ShownImage() const {
    return mController->SelectedImage();
}

void ImageGroupPanel::SelectImage(const std::shared_ptr<Image>& image) {
    if (image && mController->SelectedImage() != image)
        mImageGrid->SetCurrentItem(image, true);
    // The metadata panel shows a photograph from the start: without one to start on (or with one
    // the grid does not show), the first shown.
    if (mController->SelectedImage() || !mController->GetSelectedImages().empty())
        return;
    const auto& rows = mImageGrid->ItemPositionMap();
    if (!rows.empty() && !rows.begin()->second.empty())
        mImageGrid->SetCurrentItem(rows.begin()->second.front()->Image(), true);
}

void ImageGroupPanel::SetFilter(const std::shared_ptr<ImageFilterSet>& filter) {
    if (mImageGrid)
        mImageGrid->SetImageFilter(filter);
}

void ImageGroupPanel::HandleSortRequest(GlobalDefs::EnumImageSortField field) {
    mImageGrid->Sort(field);
    mImageGrid->SetHasFocus(true);
}

void ImageGroupPanel::HandleFilterChanged(const std::shared_ptr<ImageFilterSet>& filter) {
    mImageGrid->SetImageFilter(filter);
    RaiseFilterChanged(filter);
}

void ImageGroupPanel::HandleGridSelectionsChanged(const std::vector<std::shared_ptr<GridCell>>& cells) {
    ImageList images;
    for (const auto& cell : cells)
        images.push_back(cell->Image());
    mController->SetSelectedImage(images.size() == 1 ? images.front() : nullptr);
    mController->SetSelectedImages(std::move(images));
    mMetaPanel->UpdateUI();
}

bool ImageGroupPanel::Event_KeyDown(const KeyEvent& e) {
    if (!mController->HandleHotKey(e))
        return false;
    Invalidate();
    return true;
}

void ImageGroupPanel::OnDisplayChange(const std::shared_ptr<EventObject>&) {
    mShowFileNames = Projects().Settings().GetPreference(ImageReviewDataTemplate::kViewFileNames).ToBoolean();
    Invalidate();
}

void ImageGroupPanel::OnMetaDataRead(const std::shared_ptr<EventObject>&) {
    mMetaPanel->UpdateUI();
    mImageGrid->UpdateUI();
}

void ImageGroupPanel::OnProjectImagesChanged(const std::shared_ptr<EventObject>&) {
    SetImages(Projects().Images());
}
