#include "album/chrome/AlbumTopBar.h"

#include "album/model/Album.h"
#include "album/model/AlbumPage.h"
#include "core/events/EventId.h"
#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "model/project/ProjectManager.h"
#include "modules/framework/MainTopBar.h"
#include "persistence/settings/PrintSize.h"
#include "platform/Numbers.h"
#include "ui/assets/CanvasControlIcons.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/CapsuleButtonStyle.h"
#include "ui/widgets/FlatUILabel.h"

#include <algorithm>
#include <charconv>
#include <regex>

namespace {

constexpr double kTextSize = 12;
constexpr platform::Colour kCaptionColour = 0x333333;
constexpr platform::Colour kCountColour = 0xB3B3B3;
constexpr int kCaptionPadding = 10;
constexpr int kCountGap = 6;
constexpr int kCaptionGap = 10;
constexpr const char* kSizePattern = "[0-9\\.]+ ?x[0-9\\.]+ ?";
// The labels the bar was made with size the labels until the first count.
constexpr const char* kInitialPages = "28";
constexpr const char* kInitialImages = "98";
constexpr const char* kInitialRule = "20 - 100 pages required in sets of 10";

// A whole number without a decimal point ("12"), a fraction in its shortest form ("11.75").
std::string NumberText(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

void AlbumTopBar::Event_Open() {
    ZudodaduTopBar::Event_Open();
    if (!mTotalPagesNum)
        Build();
}

std::shared_ptr<FlatUILabel> AlbumTopBar::AddLabel(const std::string& text, int left, int width) {
    auto label = std::make_shared<FlatUILabel>(text, kTextSize, "");
    label->SetVerticalAlign(FlatUILabel::VerticalAlignment::Middle);
    label->Reposition({left, 0, width, Height()});
    // They keep their distance from the right edge when the bar is resized.
    label->SetLocks(Anchors::Top | Anchors::Right | Anchors::Bottom);
    AddChild(label);
    return label;
}

void AlbumTopBar::Build() {
    // From right to left: the margin, "TOTAL PAGES", the page count, "TOTAL IMAGES", the image
    // count, the rule line; each placed from the left edge of the one before it.
    const auto caption = [this](const char* text, int rightEdge) {
        const FlatUILabel measure(text, kTextSize, "");
        const int width = measure.GetTextWidth() + kCaptionPadding;
        auto label = AddLabel(text, rightEdge - width, width);
        label->SetTextColor(kCaptionColour);
        return label;
    };
    const auto count = [this](const char* text, int left) {
        auto label = AddLabel(text, left, kCountWidth);
        label->SetTextAlign(FlatUILabel::Alignment::Right);
        label->SetTextColor(kCountColour);
        return label;
    };
    const auto pagesCaption = caption(kTotalPages, Width() - kRightMargin);
    mTotalPagesNum = count(kInitialPages, pagesCaption->Left() - kCountWidth - kCountGap);
    const auto imagesCaption = caption(kTotalImages, mTotalPagesNum->Left() - kCaptionGap);
    mTotalImagesNum = count(kInitialImages, imagesCaption->Left() - kCountWidth - kCountGap);

    const FlatUILabel measure(kInitialRule, kTextSize, "");
    const int ruleWidth = measure.GetTextWidth() + kCaptionPadding;
    mPagesRequiredLabel = AddLabel(kInitialRule, mTotalImagesNum->Left() - ruleWidth - kCountGap, ruleWidth);
    mPagesRequiredLabel->SetItalic(true);
    mPagesRequiredLabel->SetTextAlign(FlatUILabel::Alignment::Right);
    mPagesRequiredLabel->SetTextColor(kCountColour);

    AddEventListener(EventIds::kImageFlagsChanged, &AlbumTopBar::CountImages, false);

    auto style = std::make_shared<v7Controls::CapsuleButtonStyle>();
    style->IconColor = kCountColour;
    style->TextColor = kCaptionColour;
    style->BackgroundColor = 0xFFFFFF;
    style->ButtonShape = v7Controls::CapsuleButtonStyle::MediumFillLine;
    style->IconRight = true;
    mUpdateSizeButton = std::make_shared<v7Controls::CapsuleButton>(style);
    mUpdateSizeButton->SetIcon(AssetLibrary::EditImageIcon());
    // It stays vertically centred when the bar's height changes.
    mUpdateSizeButton->SetLocks(Anchors::Left);
    mUpdateSizeButton->Reposition(
        {mUpdateSizeButton->Left(),
         platform::TruncateToInt32(Height() / 2.0 - mUpdateSizeButton->Height() / 2.0), kSizeButtonWidth, 0});
    mUpdateSizeButton->Action().Add(
        [weak = std::weak_ptr<FlatUIObject>(shared_from_this())](v7Controls::Button& button) {
            if (const auto bar = std::dynamic_pointer_cast<AlbumTopBar>(weak.lock()))
                bar->UpdateSizeButtonPressed(button);
        });
    AddChild(mUpdateSizeButton);
    UpdateUI();
}

int AlbumTopBar::NameRoomRight() const {
    int right = ZudodaduTopBar::NameRoomRight();
    if (!mUpdateSizeButton)
        return right;
    // The rule is right-aligned in its label: its text starts where the text's width ends.
    const int counters = mPagesRequiredLabel->Text().empty()
                             ? mTotalImagesNum->Left()
                             : mPagesRequiredLabel->Right() - mPagesRequiredLabel->GetTextWidth();
    right = std::min(right, counters - kNameGap);
    return right - kSizeButtonGap - mUpdateSizeButton->Width();
}

void AlbumTopBar::FitName() {
    ZudodaduTopBar::FitName();
    if (mUpdateSizeButton)
        mUpdateSizeButton->SetLeft(ActiveSubprojectLabel()->Right() + kSizeButtonGap);
}

std::int32_t AlbumTopBar::CountPages(const Album& album, const PrintSize* size) {
    std::int32_t pages = 0;
    for (const auto& page : album.Pages)
        if (page && page->PageType() == AlbumPage::kTypeSpread)
            pages += 2;
    if (size && size->SingleFirstLast)
        pages += 2;
    return pages;
}

std::string AlbumTopBar::PagesRequiredText(const PrintSize& size, std::int32_t increment) {
    std::string text;
    if (!size.Direct)
        return text;
    const auto twice = [](std::int32_t spreads) {
        return std::to_string(2 * static_cast<std::int64_t>(spreads));
    };
    if (size.MinPages > 0 && size.MaxPages > 0)
        text = Extensions::ReplaceFirst(
            Extensions::ReplaceFirst(kMinMaxSpreads, "#MINVAL", twice(size.MinPages)), "#MAXVAL",
            twice(size.MaxPages));
    else if (size.MinPages > 0)
        text = Extensions::ReplaceFirst(kMinSpreads, "#MINVAL", twice(size.MinPages));
    else if (size.MaxPages > 0)
        text = Extensions::ReplaceFirst(kMaxSpreads, "#MAXVAL", twice(size.MaxPages));
    if (increment > 1)
        text += " " + Extensions::ReplaceFirst(kInterval, "#INTERVAL", twice(increment));
    return text;
}

std::string AlbumTopBar::SizeText(const PrintSize& size) const {
    std::string text = NumberText(size.Width() / 2 - size.OuterBleed()) + " x " +
                       NumberText(size.Height() - 2 * size.OuterBleed());
    try {
        std::smatch match;
        if (std::regex_search(size.Name, match, std::regex(kSizePattern)))
            text = match.str(0);
    } catch (const std::regex_error&) {
        AppLog::Error(this, kSizeRegexError);
    }
    return text;
}

void AlbumTopBar::CountSpreads(Album& album) {
    std::shared_ptr<PrintSize> size;
    try {
        size = album.PrintSize();
    } catch (const std::exception& e) {
        // The counters still show the pages; the rule and the size need the size.
        AppLog::Error(this, std::string("The album's print size cannot be read: ") + e.what());
    }
    if (mTotalPagesNum)
        mTotalPagesNum->SetText(std::to_string(CountPages(album, size.get())));
    if (mPagesRequiredLabel)
        mPagesRequiredLabel->SetText(size ? PagesRequiredText(*size, size->Increment(Projects().Settings()))
                                          : std::string());
    if (mUpdateSizeButton)
        mUpdateSizeButton->SetLabel(size ? SizeText(*size) : std::string());
    CountImages(nullptr);
    // The rule's length moves where the name's room ends.
    if (ActiveSubprojectLabel()->Visible())
        FitName();
    Invalidate();
}

void AlbumTopBar::CountImages(const std::shared_ptr<EventObject>&) {
    if (mTotalImagesNum)
        mTotalImagesNum->SetText(std::to_string(Projects().ImageRecords().UsedImageCount()));
}

void AlbumTopBar::UpdateSizeButtonPressed(v7Controls::Button&) {
    if (const auto mainBar = MainBar().lock())
        mainBar->HandleCreateAlbum(false);
}
