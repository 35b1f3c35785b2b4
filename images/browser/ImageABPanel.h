#pragma once
// The A/B comparison panel of the image browser: two large review views side by side (A left,
// B right), a film strip of the images across the bottom headed by the browser's summary bar, a
// collapsible "TAG OPTIONS" panel with the metadata panel at the right, and round previous and
// next buttons beside the views.
//
// Exactly one view is normally the target (its selected flag): every image picked in the film
// strip goes into it. A is filled first, then the target moves to B, so the first two picks give
// a pair; afterwards a click on a view makes it the target. Ratings, favourites and tags typed on
// the keyboard or set in the metadata panel act on the controller's image in focus: the image of
// the view last picked into or clicked. The browser host makes the panel once and reuses it.
// Main thread only.
#include "images/browser/FilmStripPanelBase.h"

#include <memory>
#include <vector>

class GridCell;
class ImageReviewDataTemplate;

class ImageABPanel : public FilmStripPanelBase {
public:
    // The images (kept as given, shared with the controller) and the image to pick first, if any;
    // the two views' menus read and write the files' metadata through `metadata`.
    ImageABPanel(ProjectManager& projects, ImageList images, std::shared_ptr<Image> initialSelection,
                 FilmStrip::Services wells, ImageMetadataFiles metadata = {});

    // The film strip's images; the controller keeps its own list.
    void SetImages(ImageList images) override;
    // Nothing ignored; otherwise the controller's image in focus (announced to no one).
    virtual void SetActiveImage(const std::shared_ptr<Image>& image);
    void UpdateUI() override;

    const std::shared_ptr<Image>& ActiveImage() const { return mActiveImage; }
    std::shared_ptr<Image> ShownImage() const override { return mActiveImage; }
    const std::shared_ptr<ImageReviewDataTemplate>& AView() const { return mAView; }
    const std::shared_ptr<ImageReviewDataTemplate>& BView() const { return mBView; }
    const ImageList& Images() const { return mImages; }

protected:
    // The target rule: a view that became selected takes the target unless it would leave the
    // views filled out of order.
    virtual void HandleABSelectedChanged(ImageReviewDataTemplate& view);
    // The pick rule: the controller's image in focus goes into the target view.
    void HandleFilmStripSelectionChanged() override;
    virtual void HandleFilmStripItemClicked(const std::shared_ptr<GridCell>& cell);
    void RefreshViews() override;
    std::vector<std::shared_ptr<FlatUIObject>> LargeViews() const override;

private:
    std::shared_ptr<ImageReviewDataTemplate> MakeView();

    std::shared_ptr<Image> mActiveImage;
    std::shared_ptr<ImageReviewDataTemplate> mAView;
    std::shared_ptr<ImageReviewDataTemplate> mBView;
    ImageList mImages;
};
