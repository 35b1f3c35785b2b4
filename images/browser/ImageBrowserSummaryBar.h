#pragma once
// The summary bar of the image browser: besides the filter drop-down of every image well it shows
// at its right end, from left to right, the group count and icon, the cover, main-image and
// panorama counts each with its icon, the number of images taking part in the design (grouped or
// tagged) over "TOTAL IMAGES", and the page count over "TOTAL PAGES", whose box ends 40 pixels
// before the right edge. The controls keep their distances from the right edge whatever the
// width (on a narrow bar they overlap the rest). The counts are computed afresh from all of the
// controller's images when the bar opens, when its images are set, and on events 27 (metadata
// read), 29 (images changed) and 33 (image groups changed); an event that arrives before the
// bar has its labels changes nothing. Main thread only.
#include "images/browser/ImagesSummaryBar.h"

class FlatUIImageButton;

class ImageBrowserSummaryBar : public ImagesSummaryBar {
public:
    inline static constexpr const char* kTotalImages = "TOTAL IMAGES";
    inline static constexpr const char* kTotalPages = "TOTAL PAGES";

    using ImagesSummaryBar::ImagesSummaryBar;

    void UpdateUI() override;
    virtual void OnImageGroupsChanged(const std::shared_ptr<EventObject>& e);
    virtual void OnMetaDataRead(const std::shared_ptr<EventObject>& e);
    // Places the twelve controls from the right edge leftwards; nothing before they exist.
    virtual void PositionControls();
    // The six counts of the controller's images into their labels; nothing before they exist.
    virtual void SummarizeImages();

    const std::shared_ptr<FlatUILabel>& TotalPagesLabel() const { return mTotalPagesLabel; }
    const std::shared_ptr<FlatUILabel>& TotalPagesCountLabel() const { return mTotalPagesCountLabel; }
    const std::shared_ptr<FlatUILabel>& TotalImagesLabel() const { return mTotalImagesLabel; }
    const std::shared_ptr<FlatUILabel>& TotalImagesCountLabel() const { return mTotalImagesCountLabel; }
    const std::shared_ptr<FlatUIImageButton>& CoverButton() const { return mCoverButton; }
    const std::shared_ptr<FlatUILabel>& TotalCoversCountLabel() const { return mTotalCoversCountLabel; }
    const std::shared_ptr<FlatUIImageButton>& MainImageButton() const { return mMainImageButton; }
    const std::shared_ptr<FlatUILabel>& TotalMainImagesCountLabel() const {
        return mTotalMainImagesCountLabel;
    }
    const std::shared_ptr<FlatUIImageButton>& PanoramaButton() const { return mPanoramaButton; }
    const std::shared_ptr<FlatUILabel>& TotalPanoramaCountLabel() const { return mTotalPanoramaCountLabel; }
    const std::shared_ptr<FlatUIImageButton>& GroupsButton() const { return mGroupsButton; }
    const std::shared_ptr<FlatUILabel>& TotalGroupsCountLabel() const { return mTotalGroupsCountLabel; }

protected:
    void HandleOpen() override;
    void HandleResized() override { PositionControls(); }

private:
    std::shared_ptr<FlatUILabel> Caption(const char* text);
    std::shared_ptr<FlatUILabel> CountLabel();
    std::shared_ptr<FlatUIImageButton> Icon(const std::shared_ptr<platform::Picture>& picture);

    bool mListeningForCounts = false;
    std::shared_ptr<FlatUILabel> mTotalPagesLabel;
    std::shared_ptr<FlatUILabel> mTotalPagesCountLabel;
    std::shared_ptr<FlatUILabel> mTotalImagesLabel;
    std::shared_ptr<FlatUILabel> mTotalImagesCountLabel;
    std::shared_ptr<FlatUIImageButton> mCoverButton;
    std::shared_ptr<FlatUILabel> mTotalCoversCountLabel;
    std::shared_ptr<FlatUIImageButton> mMainImageButton;
    std::shared_ptr<FlatUILabel> mTotalMainImagesCountLabel;
    std::shared_ptr<FlatUIImageButton> mPanoramaButton;
    std::shared_ptr<FlatUILabel> mTotalPanoramaCountLabel;
    std::shared_ptr<FlatUIImageButton> mGroupsButton;
    std::shared_ptr<FlatUILabel> mTotalGroupsCountLabel;
};
