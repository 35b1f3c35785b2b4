#include "images/browser/ImageReviewPanel.h"

#include "images/browser/FilmStrip.h"
#include "images/browser/ImageReviewDataTemplate.h"
#include "images/browser/MetaDataPanel.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/project/ProjectManager.h"
#include "platform/Numbers.h"
#include "platform/SurfaceHost.h"
#include "ui/styled/CircleButton.h"

#include <algorithm>

namespace {

std::shared_ptr<ImageMetaController> ReviewController(KeywordManager& keywords,
                                                      ImageReviewPanel::ImageList images,
                                                      std::shared_ptr<Image> startImage) {
    auto controller = std::make_shared<ImageMetaController>(keywords, std::move(images));
    controller->ArrowsToggleFavorites = true;
    controller->InitialSelection = std::move(startImage);
    return controller;
}

} // namespace

ImageReviewPanel::ImageReviewPanel(ProjectManager& projects, ImageList images,
                                   std::shared_ptr<Image> startImage, FilmStrip::Services wells,
                                   ImageMetadataFiles metadata)
    : FilmStripPanelBase(projects,
                         ReviewController(projects.Keywords(), std::move(images), std::move(startImage)),
                         std::move(wells), std::move(metadata)) {
    const auto& strip = GetFilmStrip();
    strip->SetSelectionMode(GlobalDefs::EnumListSelectionMode::Single);
    strip->SetRequireFocusForHotKeys(false);
    strip->FilterChanged().Add([this](::FilmStrip&, const auto&) { ReviewAShownImage(); });
}

std::vector<std::shared_ptr<FlatUIObject>> ImageReviewPanel::LargeViews() const {
    if (!mImageTemplate)
        return {};
    return {mImageTemplate};
}

void ImageReviewPanel::RefreshViews() {
    if (mImageTemplate)
        mImageTemplate->RefreshUI();
}

// Never an empty review while the film strip shows photographs: the one under review stays while
// it is shown; else the one selected or started on; else the first shown.
void ImageReviewPanel::ReviewAShownImage() {
    const auto& grid = *GetFilmStrip()->Grid();
    const auto& shown = grid.FilteredImages();
    const auto isShown = [&](const std::shared_ptr<Image>& image) {
        return image && std::find(shown.begin(), shown.end(), image) != shown.end();
    };
    for (const auto& candidate :
         {mActiveImage, Controller()->SelectedImage(), Controller()->InitialSelection}) {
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
    FilmStripPanelBase::Event_Open();
    GetFilmStrip()->UpdateUI();
    ReviewAShownImage();
    MetaPanel()->UpdateUI();
}

void ImageReviewPanel::PlaceImageTemplate() {
    const int p = PreviousButton()->Right();
    mImageTemplate->SetWidth(Width() - RightPanelWidth() - p - 80);
    mImageTemplate->SetHeight(Height() - BottomPanelHeight());
    mImageTemplate->SetLeft(p + 10);
}

void ImageReviewPanel::UpdateUI() {
    LayOutStripPanelAndButtons(kButtonInset, kButtonInset);
    if (mImageTemplate)
        PlaceImageTemplate();
    Invalidate();
}

void ImageReviewPanel::SetActiveImage(const std::shared_ptr<Image>& image) {
    if (!image)
        return;
    // The film strip, the metadata panel and the keys act on the controller's image: the image
    // shown becomes it first, and its selection change comes back here to show it.
    Controller()->InitialSelection = image;
    if (Controller()->SelectedImage() != image) {
        GetFilmStrip()->SetCurrentItem(image, true);
        if (Controller()->SelectedImage() != image) {
            // Not in the strip (filtered out): the panel and the keys still follow the image shown.
            Controller()->SetSelectedImage(image);
            Controller()->SetSelectedImages({image});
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
    mImageTemplate = std::make_shared<ImageReviewDataTemplate>(Projects().Settings(), image, Metadata());
    mImageTemplate->SetSelectable(false);
    PlaceImageTemplate();
    WatchLargeView(*mImageTemplate);
    // Before the panel is shared (and so before it opens) the view joins at the opening.
    if (!weak_from_this().expired())
        AddChild(mImageTemplate);
    Invalidate();
}

bool ImageReviewPanel::Event_KeyDown(const KeyEvent& e) {
    if (FilmStripPanelBase::Event_KeyDown(e))
        return true;
    if (e.Named() == platform::KeyCodes::kUp || e.Named() == platform::KeyCodes::kDown) {
        if (!Controller()->ArrowsToggleFavorites)
            return false;
        GetFilmStrip()->NextImage();
        return true;
    }
    return false;
}

void ImageReviewPanel::HandleFilmStripSelectionChanged() {
    SetActiveImage(Controller()->SelectedImage());
    MetaPanel()->UpdateUI();
}
