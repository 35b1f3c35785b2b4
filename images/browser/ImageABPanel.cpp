#include "images/browser/ImageABPanel.h"

#include "images/browser/FilmStrip.h"
#include "images/browser/ImageReviewDataTemplate.h"
#include "images/browser/MetaDataPanel.h"
#include "images/grid/ImageGridControl.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/project/ProjectManager.h"
#include "platform/Numbers.h"
#include "ui/styled/CircleButton.h"
#include "ui/styled/CollapsablePanel.h"

namespace {
constexpr int kButtonInset = 20;
constexpr int kViewsTop = 20;

std::shared_ptr<ImageMetaController> ComparisonController(KeywordManager& keywords,
                                                          const ImageABPanel::ImageList& images,
                                                          std::shared_ptr<Image> initialSelection) {
    auto controller = std::make_shared<ImageMetaController>(keywords, images);
    controller->ShowLinkButton = false;
    controller->SelectionMode = GlobalDefs::EnumListSelectionMode::Constrained;
    controller->InitialSelection = std::move(initialSelection);
    return controller;
}
} // namespace

ImageABPanel::ImageABPanel(ProjectManager& projects, ImageList images,
                           std::shared_ptr<Image> initialSelection, FilmStrip::Services wells,
                           ImageMetadataFiles metadata)
    : FilmStripPanelBase(projects,
                         ComparisonController(projects.Keywords(), images, std::move(initialSelection)),
                         std::move(wells), std::move(metadata)),
      mImages(std::move(images)) {
    mAView = MakeView();
    mAView->SelectItem();
    mBView = MakeView();
    const auto& strip = GetFilmStrip();
    strip->SetSelectionMode(GlobalDefs::EnumListSelectionMode::Constrained);
    strip->SetMaxSelections(2);
    strip->SetShowCurrentItemOutline(true);
    strip->ItemClicked().Add([this](::FilmStrip&, const auto& cell) { HandleFilmStripItemClicked(cell); });
}

std::shared_ptr<ImageReviewDataTemplate> ImageABPanel::MakeView() {
    auto view = std::make_shared<ImageReviewDataTemplate>(Projects().Settings(), Metadata());
    view->SetSelectedChanged([this](ImageReviewDataTemplate& sender) { HandleABSelectedChanged(sender); });
    WatchLargeView(*view);
    return view;
}

std::vector<std::shared_ptr<FlatUIObject>> ImageABPanel::LargeViews() const {
    return {mAView, mBView};
}

void ImageABPanel::UpdateUI() {
    LayOutStripPanelAndButtons(kButtonInset, NextButton()->Width() + kButtonInset);
    const int h = Height();
    const int b = BottomPanelHeight();
    const int g = platform::TruncateToInt32((Width() - RightPanel()->Width()) / 2.0);
    mAView->Reposition({70, kViewsTop, g - 80, h - (b + 40)});
    mBView->Reposition({g + 10, kViewsTop, g - 80, h - (b + 40)});
    Invalidate();
}

void ImageABPanel::SetImages(ImageList images) {
    mImages = std::move(images);
    FilmStripPanelBase::SetImages(mImages);
}

void ImageABPanel::SetActiveImage(const std::shared_ptr<Image>& image) {
    if (!image)
        return;
    mActiveImage = image;
    Controller()->SetSelectedImage(image);
    Invalidate();
}

void ImageABPanel::HandleFilmStripSelectionChanged() {
    const auto picked = Controller()->SelectedImage();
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
    MetaPanel()->UpdateUI();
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
                GetFilmStrip()->SetCurrentItem(image, false);
                Controller()->SetSelectedImage(image);
            }
        }
    }
    MetaPanel()->UpdateUI();
}

void ImageABPanel::HandleFilmStripItemClicked(const std::shared_ptr<GridCell>& cell) {
    if (!cell || !cell->IsItemSelected() || cell == GetFilmStrip()->Grid()->CurrentItem())
        return;
    for (const auto& view : {mAView, mBView}) {
        if (view->GetImage() && cell->Image() == view->GetImage()) {
            view->SetSelected(true);
            Controller()->SetSelectedImage(view->GetImage());
            break;
        }
    }
    Invalidate();
}

void ImageABPanel::RefreshViews() {
    for (const auto& view : {mAView, mBView})
        if (view)
            view->RefreshUI();
}
