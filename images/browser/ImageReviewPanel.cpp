#include "images/browser/ImageReviewPanel.h"

#include "core/events/EventId.h"
#include "core/types/InterfaceColors.h"
#include "images/browser/FilmStrip.h"
#include "images/browser/ImageBrowserSummaryBar.h"
#include "images/browser/ImageReviewDataTemplate.h"
#include "images/browser/MetaDataPanel.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/project/ProjectManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Numbers.h"
#include "platform/SurfaceHost.h"
#include "ui/styled/CircleButton.h"
#include "ui/styled/CollapsablePanel.h"

#include <algorithm>

ImageReviewPanel::ImageReviewPanel(ProjectManager& projects, ImageList images,
                                   std::shared_ptr<Image> startImage, FilmStrip::Services wells,
                                   ImageMetadataFiles metadata)
    : ImageBrowserPanelBase(projects, std::move(wells)), mMetadata(std::move(metadata)) {
    SetBackColor(GlobalDefs::LightPanelBackColor().value);
    mPreviousButton = MakeArrowButton(false, [this] { PreviousImage(); });
    mNextButton = MakeArrowButton(true, [this] { NextImage(); });

    mController = std::make_shared<ImageMetaController>(std::move(images));
    mController->ArrowsToggleFavorites = true;
    mController->InitialSelection = std::move(startImage);
    mController->SelectedImagesChanged = [this](ImageMetaController&) { HandleFilmStripSelectionChanged(); };
    mController->ImagePropertyChanged = [this](ImageMetaController&, const auto&) {
        HandleImagePropertyChanged();
    };

    mMetaPanel = std::make_shared<MetaDataPanel>(mController);
    mRightPanel = MakeTagOptionsPanel(mMetaPanel, [this] { HandleRightPanelResizeEvent(); });

    mSummaryBar = std::make_shared<ImageBrowserSummaryBar>(Projects(), mController);
    mFilmStrip = MakeFilmStrip(mController, mSummaryBar);
    mFilmStrip->SetSelectionMode(GlobalDefs::EnumListSelectionMode::Single);
    mFilmStrip->SetTop(Height() - mFilmStrip->Height());
    mFilmStrip->SetRequireFocusForHotKeys(false);
    mFilmStrip->ImagePropertyChanged().Add([this](::FilmStrip&, const auto&) {
        mMetaPanel->UpdateUI();
        if (mImageTemplate)
            mImageTemplate->RefreshUI();
    });
    mFilmStrip->Resized().Add([this](FlatUIObject&) { UpdateUI(); });
    mFilmStrip->FilterChanged().Add([this](::FilmStrip&, const auto&) { ReviewAShownImage(); });
}

// Never an empty review while the film strip shows photographs: the one under review stays while
// it is shown; else the one selected or started on; else the first shown.
void ImageReviewPanel::ReviewAShownImage() {
    const auto& grid = *mFilmStrip->Grid();
    const auto& shown = grid.FilteredImages();
    const auto isShown = [&](const std::shared_ptr<Image>& image) {
        return image && std::find(shown.begin(), shown.end(), image) != shown.end();
    };
    for (const auto& candidate :
         {mActiveImage, mController->SelectedImage(), mController->InitialSelection}) {
        if (isShown(candidate)) {
            if (candidate != mActiveImage)
                SetActiveImage(candidate);
            return;
        }
    }
    const auto& rows = grid.ItemPositionMap();
    if (!rows.empty() && !rows.begin()->second.empty())
        SetActiveImage(rows.begin()->second.front()->Image());
}

void ImageReviewPanel::Event_Open() {
    // Shared only once made, the panel registers at its first opening; the bus holds it weakly.
    if (!mListening) {
        mListening = true;
        AddEventListener(EventIds::kFileNamesToggled, &ImageReviewPanel::OnDisplayChange, false);
        AddEventListener(EventIds::kMetadataRead, &ImageReviewPanel::OnMetaDataRead, false);
        AddEventListener(EventIds::kImagesChanged, &ImageReviewPanel::OnProjectImagesChanged, false);
    }
    // The film strip takes its size before it joins: the layout reads its height from it.
    mFilmStrip->SetWidth(Width());
    mFilmStrip->SetHeight(mBottomPanelHeight);
    mFilmStrip->SetTop(Height() - mFilmStrip->Height());
    for (const auto& child :
         std::vector<std::shared_ptr<FlatUIObject>>{mPreviousButton, mNextButton, mRightPanel, mFilmStrip})
        AdoptChild(child);
    if (mImageTemplate)
        AdoptChild(mImageTemplate);
    mFilmStrip->UpdateUI();
    mRightPanel->SetWidth(mRightPanelWidth);
    mRightPanel->SetHeight(Height() - mFilmStrip->Height());
    mRightPanel->SetLeft(Width() - mRightPanelWidth);
    mRightPanel->SetTop(kRightPanelTop);
    mShowFileNames = Projects().Settings().GetPreference(ImageReviewDataTemplate::kViewFileNames).ToBoolean();
    UpdateUI();
    ReviewAShownImage();
    // Shown again after another view changed the photographs: the panel shows them as they are.
    mMetaPanel->UpdateUI();
}

platform::Rect ImageReviewPanel::ImageTemplateBounds() const {
    const int p = mPreviousButton->Right();
    return {p + 10, 0, Width() - mRightPanelWidth - p - 80, Height() - mBottomPanelHeight};
}

void ImageReviewPanel::UpdateUI() {
    const int w = Width();
    const int h = Height();
    mBottomPanelHeight = LayOutStripAndSidePanel(*mFilmStrip, mBottomPanelHeight, *mRightPanel);
    const int b = mBottomPanelHeight;
    const int buttonTop = platform::TruncateToInt32((h - b) / 2.0);
    mPreviousButton->Reposition({kButtonInset, buttonTop, -1, -1});
    mPreviousButton->Invalidate();
    mNextButton->Reposition({w - mRightPanelWidth - kButtonInset, buttonTop, -1, -1});
    mNextButton->Invalidate();
    if (mImageTemplate) {
        const auto bounds = ImageTemplateBounds();
        mImageTemplate->SetWidth(bounds.Width);
        mImageTemplate->SetHeight(bounds.Height);
        mImageTemplate->SetLeft(bounds.Left);
    }
    Invalidate();
}

void ImageReviewPanel::SetActiveImage(const std::shared_ptr<Image>& image) {
    if (!image)
        return;
    // The film strip, the metadata panel and the keys act on the controller's image: the image
    // shown becomes it first, and its selection change comes back here to show it.
    mController->InitialSelection = image;
    if (mController->SelectedImage() != image) {
        mFilmStrip->SetCurrentItem(image, true);
        if (mController->SelectedImage() != image) {
            // Not in the strip (filtered out): the panel and the keys still follow the image shown.
            mController->SetSelectedImage(image);
            mController->SetSelectedImages({image});
        }
        if (mActiveImage == image)
            return;
    }
    ShowImage(image);
}

void ImageReviewPanel::ShowImage(const std::shared_ptr<Image>& image) {
    mActiveImage = image;
    if (mImageTemplate && mImageTemplate->Parent().get() == this)
        RemoveChild(mImageTemplate);
    mImageTemplate = std::make_shared<ImageReviewDataTemplate>(Projects().Settings(), image, mMetadata);
    mImageTemplate->SetSelectable(false);
    const auto bounds = ImageTemplateBounds();
    mImageTemplate->SetWidth(bounds.Width);
    mImageTemplate->SetHeight(bounds.Height);
    mImageTemplate->SetLeft(bounds.Left);
    mImageTemplate->SetPropertyChanged([this](ImageReviewDataTemplate&, const auto&) {
        mMetaPanel->UpdateUI();
        mFilmStrip->UpdateUI();
    });
    // Before the panel is shared (and so before it opens) the view joins at the opening.
    if (!weak_from_this().expired())
        AddChild(mImageTemplate);
    Invalidate();
}

void ImageReviewPanel::SetImages(ImageList images) {
    mFilmStrip->SetImages(std::move(images));
}

void ImageReviewPanel::SetFilter(const std::shared_ptr<ImageFilterSet>& filter) {
    if (mFilmStrip)
        mFilmStrip->SetFilter(filter);
}

void ImageReviewPanel::NextImage() {
    mFilmStrip->NextImage();
}

void ImageReviewPanel::PreviousImage() {
    mFilmStrip->PreviousImage();
}

bool ImageReviewPanel::Event_KeyDown(const KeyEvent& e) {
    if (mController->HandleHotKey(e.Key)) {
        Invalidate();
        return true;
    }
    if (e.Key.size() == 1 && (e.Key[0] == platform::KeyCodes::kUp || e.Key[0] == platform::KeyCodes::kDown)) {
        if (!mController->ArrowsToggleFavorites)
            return false;
        mFilmStrip->NextImage();
        return true;
    }
    return false;
}

void ImageReviewPanel::HandleFilmStripSelectionChanged() {
    SetActiveImage(mController->SelectedImage());
    mMetaPanel->UpdateUI();
}

void ImageReviewPanel::HandleImagePropertyChanged() {
    mMetaPanel->UpdateUI();
    mFilmStrip->UpdateUI();
    if (mImageTemplate)
        mImageTemplate->RefreshUI();
}

void ImageReviewPanel::HandleRightPanelResizeEvent() {
    if (mRightPanel->Width() == 0)
        return;
    mRightPanelWidth = mRightPanel->Width();
    UpdateUI();
}

void ImageReviewPanel::OnDisplayChange(const std::shared_ptr<EventObject>&) {
    mShowFileNames = Projects().Settings().GetPreference(ImageReviewDataTemplate::kViewFileNames).ToBoolean();
    Invalidate();
}

void ImageReviewPanel::OnMetaDataRead(const std::shared_ptr<EventObject>&) {
    mMetaPanel->UpdateUI();
    mFilmStrip->UpdateUI();
    if (mImageTemplate)
        mImageTemplate->RefreshUI();
}

void ImageReviewPanel::OnProjectImagesChanged(const std::shared_ptr<EventObject>&) {
    SetImages(Projects().Images());
}
