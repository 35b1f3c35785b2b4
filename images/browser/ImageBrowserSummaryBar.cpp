#include "images/browser/ImageBrowserSummaryBar.h"

#include "core/events/EventId.h"
#include "images/browser/BrowserPictures.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/catalogue/ImagesSummary.h"
#include "platform/Numbers.h"
#include "ui/assets/AssetWellPictures.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"

namespace {
constexpr double kTextSize = 12;
constexpr int kPopupMenuOffest = 20;
} // namespace

std::shared_ptr<FlatUILabel> ImageBrowserSummaryBar::Caption(const char* text) {
    auto label = std::make_shared<FlatUILabel>(text, kTextSize, "");
    label->SetBold(true);
    label->SetFont(UITheme::FontName);
    AddChild(label);
    return label;
}

std::shared_ptr<FlatUILabel> ImageBrowserSummaryBar::CountLabel() {
    auto label = std::make_shared<FlatUILabel>("0", kTextSize, "");
    label->SetBold(true);
    label->SetTextColor(UITheme::SecondaryTextColor);
    AddChild(label);
    return label;
}

std::shared_ptr<FlatUIImageButton>
ImageBrowserSummaryBar::Icon(const std::shared_ptr<platform::Picture>& picture) {
    auto button =
        picture ? std::make_shared<FlatUIImageButton>(picture) : std::make_shared<FlatUIImageButton>();
    button->SetUseOverlay(false);
    AddChild(button);
    return button;
}

void ImageBrowserSummaryBar::HandleOpen() {
    if (!mListeningForCounts) {
        AddEventListener(EventIds::kMetadataRead, &ImageBrowserSummaryBar::OnMetaDataRead, false);
        AddEventListener(EventIds::kImageGroupsChanged, &ImageBrowserSummaryBar::OnImageGroupsChanged, false);
        mListeningForCounts = true;
    }
    SetPopupMenuOffest(kPopupMenuOffest);
    ImagesSummaryBar::HandleOpen();
    mTotalPagesLabel = Caption(kTotalPages);
    mTotalPagesCountLabel = CountLabel();
    mTotalImagesLabel = Caption(kTotalImages);
    mTotalImagesCountLabel = CountLabel();
    mCoverButton = Icon(AssetLibrary::CoverImageL());
    mTotalCoversCountLabel = CountLabel();
    mMainImageButton = Icon(AssetLibrary::MainImageL());
    mTotalMainImagesCountLabel = CountLabel();
    mPanoramaButton = Icon(AssetLibrary::PanoramaImageL());
    mTotalPanoramaCountLabel = CountLabel();
    mGroupsButton = Icon(AssetLibrary::LinkIcon());
    mTotalGroupsCountLabel = CountLabel();
    PositionControls();
    SummarizeImages();
}

void ImageBrowserSummaryBar::UpdateUI() {
    ImagesSummaryBar::UpdateUI();
    SummarizeImages();
}

void ImageBrowserSummaryBar::OnImageGroupsChanged(const std::shared_ptr<EventObject>&) {
    UpdateUI();
}

void ImageBrowserSummaryBar::OnMetaDataRead(const std::shared_ptr<EventObject>&) {
    UpdateUI();
}

void ImageBrowserSummaryBar::PositionControls() {
    if (!mTotalPagesLabel)
        return;
    const auto mid = [this](int k) { return platform::TruncateToInt32(Height() / 2.0 - k); };
    struct Place {
        FlatUIObject& control;
        int gap; // from the left edge of the control placed before it
        int top;
        int width;
        int height;
    };
    const Place places[] = {
        {*mTotalPagesLabel, 0, mid(10), 100, 20},    {*mTotalPagesCountLabel, 30, mid(8), 20, 20},
        {*mTotalImagesLabel, 110, mid(10), 100, 20}, {*mTotalImagesCountLabel, 30, mid(8), 20, 20},
        {*mPanoramaButton, 80, mid(15), 44, 30},     {*mTotalPanoramaCountLabel, 20, mid(8), 20, 20},
        {*mMainImageButton, 60, mid(15), 44, 30},    {*mTotalMainImagesCountLabel, 25, mid(8), 20, 20},
        {*mCoverButton, 60, mid(15), 27, 30},        {*mTotalCoversCountLabel, 20, mid(8), 100, 20},
        {*mGroupsButton, 60, mid(12), 24, 24},       {*mTotalGroupsCountLabel, 20, mid(8), 100, 20},
    };
    // The first box's left edge lies 140 before the right edge.
    int left = Width() - 140;
    for (const auto& place : places) {
        left -= place.gap;
        place.control.Reposition({left, place.top, place.width, place.height});
    }
    Invalidate();
}

void ImageBrowserSummaryBar::SummarizeImages() {
    // The counts live only in the labels, made when the bar opens: an event delivered before
    // then has nothing to show its counts in.
    if (!mTotalPagesCountLabel)
        return;
    const ImagesSummary summary(Controller()->Images());
    mTotalPagesCountLabel->SetText(std::to_string(summary.PageCount()));
    mTotalImagesCountLabel->SetText(std::to_string(summary.TotalFlaggedCount()));
    const auto& keywords = Controller()->Keywords();
    mTotalCoversCountLabel->SetText(std::to_string(summary.CoverCount(keywords)));
    mTotalMainImagesCountLabel->SetText(std::to_string(summary.MainImageCount(keywords)));
    mTotalPanoramaCountLabel->SetText(std::to_string(summary.PanoramaCount(keywords)));
    mTotalGroupsCountLabel->SetText(std::to_string(summary.GroupCount()));
    Invalidate();
}
