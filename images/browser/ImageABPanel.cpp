#include "images/browser/ImageABPanel.h"

#include "core/events/EventId.h"
#include "core/types/InterfaceColors.h"
#include "images/browser/FilmStrip.h"
#include "images/browser/ImageBrowserSummaryBar.h"
#include "images/browser/ImageReviewDataTemplate.h"
#include "images/browser/MetaDataPanel.h"
#include "images/grid/GridThumbnailDataTemplate.h"
#include "images/grid/ImageGridControl.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/project/ProjectManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Numbers.h"
#include "ui/styled/CircleButton.h"
#include "ui/styled/CollapsablePanel.h"

namespace {
constexpr int kButtonInset = 20;
constexpr int kViewsTop = 20;
} // namespace

ImageABPanel::ImageABPanel(ProjectManager& projects, ImageList images,
                           std::shared_ptr<Image> initialSelection, FilmStrip::Services wells,
                           ImageMetadataFiles metadata)
    : ImageBrowserPanelBase(projects, std::move(wells)), mMetadata(std::move(metadata)),
      mImages(std::move(images)) {
    SetBackColor(GlobalDefs::LightPanelBackColor().value);
    mAView = MakeView();
    mAView->SelectItem();
    mBView = MakeView();
    mPreviousButton = MakeArrowButton(false, [this] { PreviousImage(); });
    mNextButton = MakeArrowButton(true, [this] { NextImage(); });

    mController = std::make_shared<ImageMetaController>(mImages);
    mController->ShowLinkButton = false;
    mController->SelectionMode = GlobalDefs::EnumListSelectionMode::Constrained;
    mController->InitialSelection = std::move(initialSelection);
    mController->SelectedImagesChanged = [this](ImageMetaController&) { HandleFilmStripSelectionChanged(); };
    mController->ImagePropertyChanged = [this](ImageMetaController&, const auto&) {
        mMetaPanel->UpdateUI();
        mFilmStrip->UpdateUI();
        RefreshViews();
    };

    mMetaPanel = std::make_shared<MetaDataPanel>(mController);
    mRightPanel = MakeTagOptionsPanel(mMetaPanel, [this] { HandleRightPanelResizeEvent(); });

    mSummaryBar = std::make_shared<ImageBrowserSummaryBar>(Projects(), mController);
    mFilmStrip = MakeFilmStrip(mController, mSummaryBar);
    mFilmStrip->SetSelectionMode(GlobalDefs::EnumListSelectionMode::Constrained);
    mFilmStrip->SetMaxSelections(2);
    mFilmStrip->SetShowCurrentItemOutline(true);
    mFilmStrip->SetTop(Height() - mFilmStrip->Height());
    mFilmStrip->ImagePropertyChanged().Add([this](::FilmStrip&, const auto&) {
        mMetaPanel->UpdateUI();
        RefreshViews();
    });
    mFilmStrip->Resized().Add([this](FlatUIObject&) { UpdateUI(); });
    mFilmStrip->ItemClicked().Add(
        [this](::FilmStrip&, const auto& cell) { HandleFilmStripItemClicked(cell); });
}

std::shared_ptr<ImageReviewDataTemplate> ImageABPanel::MakeView() {
    auto view = std::make_shared<ImageReviewDataTemplate>(Projects().Settings(), mMetadata);
    view->SetSelectedChanged([this](ImageReviewDataTemplate& sender) { HandleABSelectedChanged(sender); });
    view->SetPropertyChanged([this](ImageReviewDataTemplate&, const auto&) {
        mMetaPanel->UpdateUI();
        mFilmStrip->UpdateUI();
    });
    return view;
}

void ImageABPanel::Event_Open() {
    // Shared only once made, the panel registers at its first opening; the bus holds it weakly.
    if (!mListening) {
        AddEventListener(EventIds::kFileNamesToggled, &ImageABPanel::OnDisplayChange, false);
        AddEventListener(EventIds::kMetadataRead, &ImageABPanel::OnMetaDataRead, false);
        AddEventListener(EventIds::kImagesChanged, &ImageABPanel::OnProjectImagesChanged, false);
        mListening = true;
    }
    // The film strip takes its size before it joins: the layout passes its joining sets off read
    // the height from it.
    mFilmStrip->SetWidth(Width());
    mFilmStrip->SetHeight(mBottomPanelHeight);
    mFilmStrip->SetTop(Height() - mFilmStrip->Height());
    for (const auto& child : std::vector<std::shared_ptr<FlatUIObject>>{mAView, mBView, mPreviousButton,
                                                                        mNextButton, mRightPanel, mFilmStrip})
        AdoptChild(child);
    mFilmStrip->Invalidate();
    mRightPanel->SetWidth(mRightPanelWidth);
    mRightPanel->SetHeight(Height() - mFilmStrip->Height());
    mRightPanel->SetLeft(Width() - mRightPanelWidth);
    mRightPanel->SetTop(kRightPanelTop);
    mShowFileNames = Projects().Settings().GetPreference(ImageReviewDataTemplate::kViewFileNames).ToBoolean();
    UpdateUI();
}

void ImageABPanel::UpdateUI() {
    const int w = Width();
    const int h = Height();
    mBottomPanelHeight = LayOutStripAndSidePanel(*mFilmStrip, mBottomPanelHeight, *mRightPanel);
    const int b = mBottomPanelHeight;
    const int buttonTop = platform::TruncateToInt32((h - b) / 2.0);
    mPreviousButton->Reposition({kButtonInset, buttonTop, -1, -1});
    mPreviousButton->Invalidate();
    mNextButton->Reposition({w - mRightPanelWidth - mNextButton->Width() - kButtonInset, buttonTop, -1, -1});
    mNextButton->Invalidate();
    const int g = platform::TruncateToInt32((w - mRightPanel->Width()) / 2.0);
    mAView->Reposition({70, kViewsTop, g - 80, h - (b + 40)});
    mBView->Reposition({g + 10, kViewsTop, g - 80, h - (b + 40)});
    Invalidate();
}

void ImageABPanel::SetImages(ImageList images) {
    mImages = std::move(images);
    mFilmStrip->SetImages(mImages);
}

void ImageABPanel::SetFilter(const std::shared_ptr<ImageFilterSet>& filter) {
    if (mFilmStrip)
        mFilmStrip->SetFilter(filter);
}

void ImageABPanel::SetActiveImage(const std::shared_ptr<Image>& image) {
    if (!image)
        return;
    mActiveImage = image;
    mController->SetSelectedImage(image);
    Invalidate();
}

void ImageABPanel::NextImage() {
    mFilmStrip->NextImage();
}

void ImageABPanel::PreviousImage() {
    mFilmStrip->PreviousImage();
}

bool ImageABPanel::Event_KeyDown(const KeyEvent& e) {
    if (!mController->HandleHotKey(e.Key))
        return false;
    Invalidate();
    return true;
}

void ImageABPanel::HandleFilmStripSelectionChanged() {
    const auto picked = mController->SelectedImage();
    if (mAView->GetImage()) {
        if (mAView->Selected()) {
            mAView->SetImage(picked);
        } else if (mBView->Selected()) {
            mBView->SetImage(picked);
        } else {
            mBView->SetImage(picked);
            mBView->SelectItem();
        }
    } else {
        mAView->SetImage(picked);
        if (mBView->GetImage()) {
            mAView->SelectItem();
        } else {
            mAView->DeselectItem();
            mBView->SelectItem();
        }
    }
    mMetaPanel->UpdateUI();
}

void ImageABPanel::HandleABSelectedChanged(ImageReviewDataTemplate& view) {
    if (view.Selected()) {
        auto& other = &view == mAView.get() ? *mBView : *mAView;
        const bool isA = &view == mAView.get();
        if (isA && mAView->GetImage() && !mBView->GetImage()) {
            // B is still to be filled: it stays the target.
            mAView->DeselectItem();
        } else if (!isA && !mAView->GetImage()) {
            // A is always filled first.
            mBView->DeselectItem();
            mAView->SelectItem();
        } else {
            other.DeselectItem();
            if (const auto& image = view.GetImage()) {
                mFilmStrip->SetCurrentItem(image, false);
                mController->SetSelectedImage(image);
            }
        }
    }
    mMetaPanel->UpdateUI();
}

void ImageABPanel::HandleFilmStripItemClicked(const std::shared_ptr<GridCell>& cell) {
    if (!cell || !cell->IsItemSelected() || cell == mFilmStrip->Grid()->CurrentItem())
        return;
    for (const auto& view : {mAView, mBView}) {
        if (view->GetImage() && cell->Image() == view->GetImage()) {
            view->SetSelected(true);
            mController->SetSelectedImage(view->GetImage());
            break;
        }
    }
    Invalidate();
}

void ImageABPanel::HandleRightPanelResizeEvent() {
    if (mRightPanel->Width() == 0)
        return;
    mRightPanelWidth = mRightPanel->Width();
    UpdateUI();
}

void ImageABPanel::RefreshViews() {
    for (const auto& view : {mAView, mBView})
        if (view)
            view->RefreshUI();
}

void ImageABPanel::OnDisplayChange(const std::shared_ptr<EventObject>&) {
    mShowFileNames = Projects().Settings().GetPreference(ImageReviewDataTemplate::kViewFileNames).ToBoolean();
    Invalidate();
}

void ImageABPanel::OnMetaDataRead(const std::shared_ptr<EventObject>&) {
    RefreshViews();
    mMetaPanel->UpdateUI();
    mFilmStrip->UpdateUI();
}

void ImageABPanel::OnProjectImagesChanged(const std::shared_ptr<EventObject>&) {
    SetImages(Projects().Images());
}
