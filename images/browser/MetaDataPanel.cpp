#include "images/browser/MetaDataPanel.h"

#include "core/config/InstallationSettings.h"
#include "core/events/EventId.h"
#include "core/extensions/ImageRecordExtensions.h"
#include "core/extensions/TextExtensions.h"
#include "core/types/TextCompare.h"
#include "images/browser/BrowserPictures.h"
#include "images/browser/FavoriteControl.h"
#include "images/browser/KeywordPanel.h"
#include "images/browser/RatingControl.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/Image.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "ui/assets/AssetWellPictures.h"
#include "ui/controls/FlatUIButton.h"
#include "ui/core/ScopedFlag.h"
#include "ui/styled/CapsuleToggle.h"
#include "ui/styled/InfoButton.h"
#include "ui/widgets/FlatUILabel.h"

#include <algorithm>
#include <exception>

namespace {

constexpr int kFavoriteSize = 2;
constexpr int kRatingSize = 2;
constexpr int kRatingWidth = 138;
constexpr int kRatingHeight = 24;
constexpr double kTagLabelTextSize = 12;
constexpr int kColumnWidth = 200;
constexpr int kClearTagsHeight = 20;
constexpr int kClearTagsTextSize = 12;
constexpr platform::Colour kClearTagsColor = 0xE25F21;
constexpr int kKeywordPanelIndent = 5;
constexpr double kFileKeywordsTextSize = 12;
constexpr platform::Colour kFileKeywordsColor = 0x555555;

// The file keywords every image carries, in the first image's order.
std::vector<std::string> SharedFileKeywords(const std::vector<std::shared_ptr<Image>>& images) {
    auto shared = images.front()->FileKeywords();
    for (const auto& image : images) {
        const auto own = image->FileKeywords();
        std::erase_if(shared, [&](const std::string& name) {
            return std::none_of(own.begin(), own.end(),
                                [&](const std::string& other) { return EqualsIgnoringCase(name, other); });
        });
    }
    return shared;
}

std::shared_ptr<v7Controls::CapsuleButtonStyle>
MakeStyle(v7Controls::CapsuleButtonStyle::ButtonShapeEnum shape, platform::Colour background,
          platform::Colour text) {
    auto style = std::make_shared<v7Controls::CapsuleButtonStyle>();
    style->ButtonShape = shape;
    style->BackgroundColor = background;
    style->TextColor = text;
    // Transparency 255: the icons keep their own colours.
    style->IconColor = 0xFF000000;
    return style;
}

} // namespace

MetaDataPanel::MetaDataPanel(std::shared_ptr<ImageMetaController> controller)
    : mController(std::move(controller)) {
    SetBackColor(0xFF000000);
    mFavorite = std::make_shared<FavoriteControl>(false, 0);
    mFavorite->SetSize(kFavoriteSize);
    mFavorite->SetStatusChanged(
        [this](FavoriteControl&, bool isFavorite) { FavoriteStatusChanged(isFavorite); });

    mRating = std::make_shared<RatingControl>(0, 0);
    mRating->SetSize(kRatingSize);
    mRating->SetHeight(kRatingHeight);
    mRating->SetWidth(kRatingWidth);
    mRating->SetRatingChanged([this](RatingControl&, std::int32_t rating) { HandleRatingChanged(rating); });

    mTagLabel = std::make_shared<FlatUILabel>(kTagImage, kTagLabelTextSize, "");

    auto& keywords = mController->Keywords();
    mMainImageButton = MakeTagToggle(kMainImage, AssetLibrary::MainImageS(), keywords.MainImageKeyword());
    mCoverButton = MakeTagToggle(kCoverPhoto, AssetLibrary::CoverImageS(), keywords.CoverKeyword());
    mPanoramaButton =
        MakeTagToggle(kPanoramaImage, AssetLibrary::PanoramaImageS(), keywords.PanoramaKeyword());

    mLinkButton = std::make_shared<v7Controls::CapsuleButton>(ADToggleNormalStyle());
    mLinkButton->SetRecolorIcon(false);
    mLinkButton->SetLabel(kGroup);
    mLinkButton->SetIcon(AssetLibrary::LinkIcon());
    mLinkButton->SetHoverStyle(ADTogglePressedStyle());
    mLinkButton->SetDownStyle(ADTogglePressedStyle());
    mLinkButton->SetWidth(kColumnWidth);
    mLinkButton->Action().Add([this](v7Controls::Button&) { HandleLinkButtonClicked(); });

    mClearTagsButton = std::make_shared<FlatUIButton>(kClearTags);
    mClearTagsButton->SetToolTip(kClearTagsTooltip);
    mClearTagsButton->SetWidth(kColumnWidth);
    mClearTagsButton->SetHeight(kClearTagsHeight);
    mClearTagsButton->SetButtonStyle(FlatUIButton::Style::Link);
    mClearTagsButton->SetTextSize(kClearTagsTextSize);
    mClearTagsButton->SetForeColor(kClearTagsColor);
    mClearTagsButton->Action().Add([this](FlatUIButton&) { HandleClearTagsClicked(); });

    mKeywordPanel = std::make_shared<KeywordPanel>(mController);
    mKeywordPanel->Resized().Add([this](FlatUIObject&) { PlaceFileKeywords(); });

    mFileKeywordsLabel = std::make_shared<FlatUILabel>(std::string(), kFileKeywordsTextSize, "");
    mFileKeywordsLabel->SetMultiline(true);
    mFileKeywordsLabel->SetTextColor(kFileKeywordsColor);
    mFileKeywordsLabel->SetWidth(kColumnWidth);
    mFileKeywordsLabel->SetVisible(false);

    mInfoButton = std::make_shared<v7Controls::InfoButton>(
        v7Controls::InfoButtonStyle::ColorSetting::Black, InstallationSettings::Value(kTutorialsLinkSetting));
}

MetaDataPanel::~MetaDataPanel() = default;

std::shared_ptr<v7Controls::CapsuleToggle>
MetaDataPanel::MakeTagToggle(const char* label, std::shared_ptr<platform::Picture> icon,
                             std::shared_ptr<Keyword> keyword) {
    auto toggle = std::make_shared<v7Controls::CapsuleToggle>(ADToggleNormalStyle());
    toggle->SetDownStyle(ADTogglePressedStyle());
    toggle->SetWidth(kColumnWidth);
    toggle->SetLabel(label);
    toggle->SetIcon(std::move(icon));
    toggle->SetTag(std::move(keyword));
    toggle->Action().Add([this](v7Controls::Button& sender) {
        HandleMetaButtonClicked(static_cast<v7Controls::CapsuleToggle&>(sender));
    });
    return toggle;
}

const std::shared_ptr<v7Controls::CapsuleButtonStyle>& MetaDataPanel::ADToggleNormalStyle() {
    if (!mADToggleNormalStyle)
        mADToggleNormalStyle = MakeStyle(v7Controls::CapsuleButtonStyle::MediumLine, 0xFF000000, 0x333333);
    return mADToggleNormalStyle;
}

const std::shared_ptr<v7Controls::CapsuleButtonStyle>& MetaDataPanel::ADTogglePressedStyle() {
    if (!mADTogglePressedStyle)
        mADTogglePressedStyle = MakeStyle(v7Controls::CapsuleButtonStyle::MediumFill, 0x63A7C1, 0xFFFFFF);
    return mADTogglePressedStyle;
}

void MetaDataPanel::Event_Open() {
    if (!mListening) {
        mListening = true;
        AddEventListener(EventIds::kMetadataRead, &MetaDataPanel::OnMetaDataRead, false);
        AddEventListener(EventIds::kImageGroupsChanged, &MetaDataPanel::HandleImageGroupsChanged, false);
    }
    for (const auto& child : std::vector<std::shared_ptr<FlatUIObject>>{
             mFavorite, mRating, mTagLabel, mMainImageButton, mCoverButton, mPanoramaButton, mLinkButton,
             mClearTagsButton, mKeywordPanel, mFileKeywordsLabel, mInfoButton})
        AdoptChild(child);
    mInfoButton->Reposition({Width() - kInfoButtonInset - mInfoButton->Width(),
                             Height() - kInfoButtonInset - mInfoButton->Height(), -1, -1});
    PositionControls();
    UpdateUI();
}

void MetaDataPanel::Event_Resized() {
    // The info button keeps its corner.
    mInfoButton->Reposition({Width() - kInfoButtonInset - mInfoButton->Width(),
                             Height() - kInfoButtonInset - mInfoButton->Height(), -1, -1});
    PositionControls();
}

void MetaDataPanel::Event_Hidden() {
    mKeywordPanel->PositionControls();
}

bool MetaDataPanel::Event_MouseDown(const MouseEvent&) {
    SetHasFocus(true);
    return true;
}

void MetaDataPanel::PositionControls() {
    if (const auto parent = Parent())
        SetLeft(parent->Width() - Width());
    const auto centre = [this](FlatUIObject& control, int top) {
        control.Reposition({platform::TruncateToInt32(Width() / 2.0 - control.Width() / 2.0), top, -1, -1});
    };
    centre(*mFavorite, kFavoriteTop);
    centre(*mRating, kRatingTop);
    centre(*mTagLabel, kTagLabelTop);
    centre(*mMainImageButton, kMainImageTop);
    centre(*mCoverButton, kCoverTop);
    centre(*mPanoramaButton, kPanoramaTop);
    centre(*mLinkButton, kLinkTop);
    mKeywordPanel->Reposition(
        {mPanoramaButton->Left() - kKeywordPanelIndent,
         mController->ShowLinkButton ? kKeywordPanelTopWithLinkButton : kKeywordPanelTop, -1, -1});
    mClearTagsButton->Reposition(
        {mPanoramaButton->Left(), mKeywordPanel->Top() - kClearTagsAboveKeywords, -1, -1});
    // The keyword list ends at the panel's foot, as the file keywords' line does: on a short
    // screen a long set scrolls there rather than running under the window's bottom bar.
    mKeywordPanel->SetMaxHeight(std::max(0, Height() - kInfoButtonInset - mKeywordPanel->Top()));
    mKeywordPanel->PositionControls();
    PlaceFileKeywords();
    Invalidate();
}

void MetaDataPanel::PlaceFileKeywords() {
    mFileKeywordsLabel->Reposition(
        {mPanoramaButton->Left(), mKeywordPanel->Bottom() + kFileKeywordsBelowKeywords, -1, -1});
    FitFileKeywords();
}

// The line names every keyword when the panel has room below the keyword list; on a short screen
// it names those that fit in whole lines and ends with an ellipsis, the whole list in its tooltip.
void MetaDataPanel::FitFileKeywords() {
    if (mFileKeywordNames.empty())
        return;
    const auto textOf = [](const std::vector<std::string>& names, std::size_t count, bool cut) {
        std::string list;
        for (std::size_t i = 0; i < count; ++i)
            list += (list.empty() ? "" : ", ") + names[i];
        if (cut)
            list += list.empty() ? "..." : ", ...";
        return Extensions::ReplaceFirst(kFileKeywords, "{0}", list);
    };
    const std::string whole = textOf(mFileKeywordNames, mFileKeywordNames.size(), false);
    mFileKeywordsLabel->SetToolTip(whole);
    const int room = Height() - kInfoButtonInset - mFileKeywordsLabel->Top();
    const auto fits = [&](const std::string& text) {
        mFileKeywordsLabel->SetText(text);
        return mFileKeywordsLabel->GetTextHeight() <= room;
    };
    bool shown = fits(whole);
    for (std::size_t count = mFileKeywordNames.size(); !shown && count-- > 0;)
        shown = fits(textOf(mFileKeywordNames, count, true));
    mFileKeywordsLabel->SetVisible(shown);
    mFileKeywordsLabel->SetHeight(shown ? mFileKeywordsLabel->GetTextHeight() : 0);
}

void MetaDataPanel::UpdateUI() {
    ScopedFlag suppress(mSuppressEvents);
    mLinkButton->SetVisible(mController->ShowLinkButton);
    mLinkButton->SetLabel(GroupButtonText());
    mKeywordPanel->UpdateUI();
    auto images = mController->GetSelectedImages();
    if (mController->SelectionMode == GlobalDefs::EnumListSelectionMode::Constrained &&
        mController->SelectedImage())
        images = {mController->SelectedImage()};
    std::erase(images, nullptr);
    if (images.empty()) {
        mFavorite->ClearValue();
        mRating->ClearValue();
        for (const auto& toggle : {mMainImageButton, mCoverButton, mPanoramaButton})
            toggle->SetSelected(false);
        mFileKeywordsLabel->SetVisible(false);
        mFileKeywordNames.clear();
        Invalidate();
        return;
    }
    bool favourite = true;
    bool panorama = true;
    bool mainImage = true;
    bool cover = true;
    const auto rating = images.front()->Rating();
    bool sameRating = true;
    for (const auto& image : images) {
        favourite = favourite && image->ReviewStatus() == GlobalDefs::EnumReviewStatus::Favorite;
        sameRating = sameRating && image->Rating() == rating;
        panorama = panorama && Extensions::IsPanoramaImage(*image);
        mainImage = mainImage && Extensions::IsMainImage(*image);
        cover = cover && Extensions::IsCoverImage(*image);
    }
    mFavorite->SetIsFavorite(favourite);
    mRating->SetRating(sameRating ? rating : 0);
    mPanoramaButton->SetSelected(panorama);
    mMainImageButton->SetSelected(mainImage);
    mCoverButton->SetSelected(cover);
    mFileKeywordNames = SharedFileKeywords(images);
    mFileKeywordsLabel->SetVisible(!mFileKeywordNames.empty());
    mFileKeywordsLabel->SetWidth(kColumnWidth);
    PlaceFileKeywords();
    Invalidate();
}

std::string MetaDataPanel::GroupButtonText() const {
    const auto images = mController->GetSelectedImages();
    if (images.size() == 1)
        return images.front() && !images.front()->Groups().empty() ? kUngroup : kGroup;
    const Guid* reference = nullptr;
    for (const auto& image : images) {
        if (!image || image->Groups().empty())
            return kGroup;
        const auto& first = image->Groups().front();
        if (!reference)
            reference = &first;
        else if (!(first == *reference))
            return kGroup;
    }
    return kUngroup;
}

template <typename Edit> void MetaDataPanel::Guarded(Edit&& edit) {
    try {
        edit();
    } catch (const std::exception& failure) {
        platform::Dialogs().ShowMessage(failure.what());
        UpdateUI();
    }
}

void MetaDataPanel::HandleRatingChanged(std::int32_t rating) {
    if (!mSuppressEvents)
        Guarded([&] { mController->SetRating(rating); });
}

void MetaDataPanel::FavoriteStatusChanged(bool isFavorite) {
    if (!mSuppressEvents)
        Guarded([&] { mController->SetFavoriteStatus(isFavorite); });
}

void MetaDataPanel::HandleMetaButtonClicked(v7Controls::CapsuleToggle& toggle) {
    const auto* keyword = std::any_cast<std::shared_ptr<Keyword>>(&toggle.Tag());
    if (!keyword || !*keyword)
        return;
    Guarded([&] {
        if (toggle.Selected())
            mController->ApplyKeyword(*keyword);
        else
            mController->RemoveKeyword(*keyword);
    });
    UpdateUI();
}

void MetaDataPanel::HandleLinkButtonClicked() {
    // The caption follows when the group manager announces the change (event 33).
    Guarded([&] {
        if (mLinkButton->Label() == kGroup)
            mController->LinkSelectedImages();
        else
            mController->UnlinkSelectedImages();
    });
}

void MetaDataPanel::HandleClearTagsClicked() {
    Guarded([&] { mController->ClearAllDesignElements(); });
}

void MetaDataPanel::OnMetaDataRead(const std::shared_ptr<EventObject>&) {
    UpdateUI();
}

void MetaDataPanel::HandleImageGroupsChanged(const std::shared_ptr<EventObject>&) {
    UpdateUI();
}
