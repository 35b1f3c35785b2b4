#include "album/autodesign/AutoDesignPanel.h"

#include "album/autodesign/CaptureTimeClustering.h"
#include "album/autodesign/ImagePool.h"
#include "album/model/Album.h"
#include "core/config/InstallationSettings.h"
#include "core/extensions/ImageRecordExtensions.h"
#include "core/extensions/TextExtensions.h"
#include "core/math/Math.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "platform/Numbers.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/CapsuleButtonStyle.h"
#include "ui/styled/DropDownWhileAlive.h"
#include "ui/styled/InfoButton.h"
#include "ui/styled/TextMenuDropDown.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUINumberField.h"
#include "ui/widgets/LinkText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

using v7Controls::DropDown::TextMenuButton;
using v7Controls::DropDown::TextMenuDropDown;
using v7Controls::DropDown::WhileAlive;

namespace {

constexpr double kTextSize = 12;
constexpr double kLinkTextSize = 10;
constexpr platform::Colour kMenuColor = 0xB3B3B3;
constexpr platform::Colour kMenuTextColor = 0x333333;
constexpr platform::Colour kItemColor = 0xFFFFFF;
constexpr int kItemHeight = 25;
constexpr int kBottomMargin = 10;

std::string ChosenLabel(const std::shared_ptr<TextMenuDropDown>& menu) {
    if (!menu || !menu->SelectedItem())
        return {};
    return menu->SelectedItem()->Label();
}

// The look the three drop-downs share: light grey with dark text and white items.
void StyleMenu(TextMenuDropDown& menu) {
    menu.SetTextAlignment(0);
    menu.SetBackColor(kMenuColor);
    menu.SetTextColor(kMenuTextColor);
    menu.SetBorderColor(kMenuTextColor);
    menu.SetBorderThickness(1);
    const struct {
        const std::shared_ptr<v7Controls::DropDown::TextMenuButtonStyle>& style;
        double darkening;
    } looks[] = {
        {menu.InactiveButtonStyle(), 0}, {menu.HoverButtonStyle(), 0.1}, {menu.SelectedButtonStyle(), 0.2}};
    for (const auto& look : looks) {
        look.style->BackColor = Math::LerpColor(Color(kItemColor), Color(0x000000), look.darkening).value;
        look.style->TextColor = kMenuTextColor;
        look.style->Height = kItemHeight;
    }
    menu.Menu()->SetBackColor(kMenuColor);
}

std::shared_ptr<v7Controls::CapsuleButtonStyle> DesignButtonStyle(platform::Colour background) {
    auto style = std::make_shared<v7Controls::CapsuleButtonStyle>();
    style->BackgroundColor = background;
    style->TextColor = AutoDesignPanel::kTextColor;
    return style;
}

std::shared_ptr<FlatUINumberField> NumberField() {
    auto field = std::make_shared<FlatUINumberField>();
    field->SetUseV7Style(false);
    field->SetLiveUpdate(true);
    return field;
}

// The number a field's change stands for: the field reads an emptied text as its last number,
// where the panel counts it as none.
double FieldNumber(const FlatUINumberField& field, double value) {
    return FlatUINumberField::NumberIn(field.Text()) ? value : 0;
}

} // namespace

AutoDesignPanel::AutoDesignPanel(ProjectManager& projects) : mProjects(projects) {
    CloseShadow();
    SetBackColor(kBackColor);
    SetWidth(kWidth);
    SetHeight(kInitialHeight);
}

AutoDesignPanel::Suggestion AutoDesignPanel::SuggestCounts(int images, int keptGroups, int ungrouped,
                                                           ImageSet set) {
    Suggestion suggestion;
    if (set == ImageSet::EntireCollection && keptGroups >= kGroupsOnlyDesign) {
        suggestion.PageCount = 2 * keptGroups;
        suggestion.TotalImages = images - ungrouped;
    } else {
        // Every twenty ungrouped images begun ask for ten pages.
        const int runs = (ungrouped + kImagesPerTenPages - 1) / kImagesPerTenPages;
        suggestion.PageCount = runs * 10 + 2 * keptGroups;
        suggestion.TotalImages = images;
    }
    suggestion.PageCount = std::min(suggestion.PageCount, images);
    return suggestion;
}

std::string AutoDesignPanel::FormatImagesPerSpread(double value) {
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, std::isfinite(value) ? value : 0.0,
                                            std::chars_format::fixed, 2);
    std::string formatted = error == std::errc() ? std::string(text, end) : "0.0";
    if (formatted.size() > 1 && formatted.back() == '0')
        formatted.pop_back();
    return formatted;
}

AutoDesignPanel::ImageSet AutoDesignPanel::ChosenImageSet() const {
    return ChosenLabel(mImagesMenu) == kFilteredImages ? ImageSet::FilteredImages
                                                       : ImageSet::EntireCollection;
}

AutoDesignRun::Style AutoDesignPanel::ChosenStyle() const {
    return ChosenLabel(mDesignStyleMenu) == kSigningBook ? AutoDesignRun::Style::SigningBook
                                                         : AutoDesignRun::Style::Album;
}

AutoDesignRun::AspectRatios AutoDesignPanel::ChosenAspectRatios() const {
    using Ratios = AutoDesignRun::AspectRatios;
    const auto label = ChosenLabel(mAspectRatioMenu);
    if (label == k32AccentImages)
        return Ratios::ThreeTwoAccents;
    if (label == k32AllImages)
        return Ratios::ThreeTwoAll;
    if (label == kOriginalAccents)
        return Ratios::OriginalAccents;
    if (label == kOriginalFit)
        return Ratios::MatchOriginal;
    return Ratios::Mixed;
}

AutoDesignRun::Choices AutoDesignPanel::Choices() const {
    return {mPageCount, mTotalImages, ChosenStyle(), ChosenAspectRatios(),
            ChosenImageSet() == ImageSet::FilteredImages ? mFilter : nullptr};
}

AutoDesignPanel::ImageList AutoDesignPanel::GetImages() const {
    return ImagePool::GetImages(mProjects, ChosenImageSet() == ImageSet::FilteredImages ? mFilter : nullptr);
}

void AutoDesignPanel::Event_Open() {
    Content::Event_Open();
    if (!mDesignButton)
        BuildControls();
}

std::shared_ptr<FlatUILabel> AutoDesignPanel::AddLabel(const std::string& text, platform::Rect bounds) {
    auto label = std::make_shared<FlatUILabel>(text, kTextSize, std::string());
    label->SetTextColor(kTextColor);
    label->Reposition(bounds);
    AddChild(label);
    return label;
}

std::shared_ptr<TextMenuDropDown> AutoDesignPanel::AddMenu(std::initializer_list<const char*> items,
                                                           platform::Rect bounds) {
    auto menu = std::make_shared<TextMenuDropDown>();
    StyleMenu(*menu);
    for (const char* item : items)
        menu->AddButton(item, {});
    // After the items, which size the pop-up list to their style: the list takes the drop-down's
    // width from its resize.
    menu->Reposition(bounds);
    AddChild(menu);
    return menu;
}

void AutoDesignPanel::BuildControls() {
    mPagesField = NumberField();
    mPagesField->Reposition({24, 15, 40, 24});
    mPagesField->ValueChanged().Add(
        WhileAlive(*this, [](AutoDesignPanel& self, FlatUINumberField& field, double value) {
            self.PageCountChanged(field, value);
        }));
    AddChild(mPagesField);
    AddLabel(kPagesToDesign, {74, 15, 100, 24});

    mTotalImagesField = NumberField();
    mTotalImagesField->Reposition({24, 53, 40, 24});
    mTotalImagesField->ValueChanged().Add(
        WhileAlive(*this, [](AutoDesignPanel& self, FlatUINumberField& field, double value) {
            self.TotalImagesChanged(field, value);
        }));
    AddChild(mTotalImagesField);
    AddLabel(kTotalImages, {74, 53, 100, 24});

    mAllLink = std::make_shared<LinkText>(kAll, kLinkTextSize, std::string());
    mAllLink->SetTextColor(kTextColor);
    mAllLink->SetTextAlign(FlatUILabel::Alignment::Right);
    mAllLink->Reposition({24, 77, 40, 10});
    mAllLink->Action().Add(
        WhileAlive(*this, [](AutoDesignPanel& self, LinkText& link) { self.AllLinkClicked(link); }));
    AddChild(mAllLink);

    AddLabel(kDesignStyle, {21, 97, 146, 24})->SetItalic(true);
    mDesignStyleMenu = AddMenu({kAlbum, kSigningBook}, {21, 119, 146, 25});
    AddLabel(kAspectRatios, {21, 155, 146, 24})->SetItalic(true);
    mAspectRatioMenu = AddMenu({kAllLayouts, k32AccentImages, k32AllImages, kOriginalAccents, kOriginalFit},
                               {21, 177, 146, 25});
    AddLabel(kUsableImages, {21, 213, 146, 24})->SetItalic(true);
    mImagesMenu = AddMenu({kEntireCollection, kFilteredImages}, {21, 235, 146, 25});
    // Attached after the items, so the first choice is no change. Style and frame shapes are read
    // when a run starts.
    mImagesMenu->SelectionChanged().Add(WhileAlive(
        *this, [](AutoDesignPanel& self, TextMenuDropDown& menu,
                  const std::shared_ptr<TextMenuButton>& item) { self.ImageSetChanged(menu, item); }));

    auto separator = std::make_shared<FlatUIObject>();
    separator->SetBackColor(kSeparatorColor);
    separator->Reposition({0, 281, Width(), 2});
    separator->SetLocks(Anchors::Left | Anchors::Top | Anchors::Right);
    AddChild(separator);

    AddLabel(kDesignOverview, {21, 297, 146, 24})->SetItalic(true);
    const auto overviewRow = [this](const char* caption, int top) {
        auto number = AddLabel("0", {21, top, 50, 24});
        number->SetTextAlign(FlatUILabel::Alignment::Centre);
        AddLabel(caption, {74, top, 100, 24});
        return number;
    };
    mTotalImagesNum = overviewRow(kTotalImages, 325);
    mImagesPerSpreadNum = overviewRow(kAvgImagesPerSpread, 345);
    mMainImagesNum = overviewRow(kMainImages, 365);
    mPanoramasNum = overviewRow(kPanoramas, 385);

    mDesignButtonInactiveStyle = DesignButtonStyle(kInactiveButtonColor);
    mDesignButtonActiveStyle = DesignButtonStyle(kActiveButtonColor);
    mDesignButton = std::make_shared<v7Controls::CapsuleButton>(mDesignButtonInactiveStyle);
    mDesignButton->SetLabel(kDesign);
    mDesignButton->Reposition({Width() - 80, 420, 70, 0});
    mDesignButton->Action().Add(WhileAlive(
        *this, [](AutoDesignPanel& self, v7Controls::Button& button) { self.DesignButtonPressed(button); }));
    AddChild(mDesignButton);
    // Return in the panel's fields designs.
    SetDefaultButton(mDesignButton);

    // Placed while the panel has its first height: its bottom anchor keeps it above the bottom edge.
    mTutorialButton = std::make_shared<v7Controls::InfoButton>(
        v7Controls::InfoButtonStyle::ColorSetting::White,
        InstallationSettings::Value(kTutorialHostSetting) + kTutorialPath);
    mTutorialButton->Reposition({10, Height() - kBottomMargin - v7Controls::InfoButton::kSize,
                                 v7Controls::InfoButton::kSize, v7Controls::InfoButton::kSize});
    mTutorialButton->SetLocks(Anchors::Left | Anchors::Bottom);
    AddChild(mTutorialButton);

    // The pop-up lists lie over every other control, inside the panel: a choice made in them is a
    // press on the panel, which keeps the focus and stays open.
    for (const auto& menu : {mImagesMenu, mDesignStyleMenu, mAspectRatioMenu})
        AddChild(menu->Menu());

    SetHeight(mDesignButton->Bottom() + kBottomMargin);
    SetBlockMouse(true);
}

void AutoDesignPanel::Event_Revealed() {
    if (!mDesignButton)
        return;
    auto images = GetImages();
    const int count = static_cast<int>(images.size());
    std::vector<std::int32_t> groupIds;
    std::vector<double> groupTimes;
    // The pool keeps the ungrouped images.
    CaptureTimeClustering::AnalyzeGroups(mProjects.ImageGroups(), images, groupIds, groupTimes);
    const auto suggestion = SuggestCounts(count, static_cast<int>(groupIds.size()),
                                          static_cast<int>(images.size()), ChosenImageSet());
    mPageCount = suggestion.PageCount;
    mTotalImages = suggestion.TotalImages;
    mPagesField->SetText(std::to_string(mPageCount));
    ShowTotalImages();
    UpdateDesignOverview();
}

void AutoDesignPanel::ShowTotalImages() {
    mTotalImagesField->SetText(std::to_string(mTotalImages));
}

void AutoDesignPanel::PageCountChanged(FlatUINumberField& field, double value) {
    mPageCount = platform::TruncateToInt32(
        std::floor(std::min(FieldNumber(field, value), static_cast<double>(kMostPagesToDesign))));
    UpdateDesignOverview();
}

void AutoDesignPanel::TotalImagesChanged(FlatUINumberField& field, double value) {
    const auto projectImages = static_cast<double>(mProjects.Images().size());
    mTotalImages = platform::TruncateToInt32(std::floor(std::min(FieldNumber(field, value), projectImages)));
    UpdateDesignOverview();
}

void AutoDesignPanel::AllLinkClicked(LinkText&) {
    mTotalImages = static_cast<int>(GetImages().size());
    ShowTotalImages();
    UpdateDesignOverview();
    Invalidate();
}

void AutoDesignPanel::ImageSetChanged(TextMenuDropDown&, const std::shared_ptr<TextMenuButton>&) {
    const int available = static_cast<int>(GetImages().size());
    if (available < mTotalImages) {
        mTotalImages = available;
        ShowTotalImages();
    }
    UpdateDesignOverview();
    Invalidate();
}

void AutoDesignPanel::UpdateDesignOverview() {
    if (!mDesignButton)
        return;
    const double perSpread = mPageCount >= 1 ? mTotalImages / (mPageCount / 2.0) : 0.0;
    mImagesPerSpreadNum->SetText(FormatImagesPerSpread(perSpread));
    mTotalImagesNum->SetText(std::to_string(mTotalImages));
    int mainImages = 0;
    int panoramas = 0;
    for (const auto& image : GetImages()) {
        mainImages += Extensions::IsMainImage(*image) ? 1 : 0;
        panoramas += Extensions::IsPanoramaImage(*image) ? 1 : 0;
    }
    mMainImagesNum->SetText(std::to_string(mainImages));
    mPanoramasNum->SetText(std::to_string(panoramas));
    const bool runnable = mPageCount >= 1 && mTotalImages >= 1;
    mDesignButton->SetBaseStyle(runnable ? mDesignButtonActiveStyle : mDesignButtonInactiveStyle);
    mDesignButton->Invalidate();
}

void AutoDesignPanel::DesignButtonPressed(v7Controls::Button&) {
    const auto album = std::dynamic_pointer_cast<Album>(mProjects.CurrentAlbum());
    if (!album)
        return;
    const auto result =
        AutoDesignRun::Design(mProjects, *album, Choices(), AutoDesignRun::CheckForDeleteApproval);
    if (result.Status != AutoDesignRun::Outcome::Designed)
        return;
    // The spreads had the budget left after the cover; the lowered total stays until the next
    // showing.
    mTotalImages -= result.CoverImages;
    if (!result.UnplacedGroups.empty())
        FireNotification(
            Extensions::ReplaceFirst(kGroupsLeftOut, "{0}", std::to_string(result.UnplacedGroups.size())),
            kNoticeSeconds);
    if (result.PagesFilled < result.PageCount) {
        // A page the photographs cannot fill is not made, and the photographer hears why.
        std::string filled =
            result.Placed == 1 ? std::string(kPagesFilledOne)
                               : Extensions::ReplaceFirst(kPagesFilled, "{0}", std::to_string(result.Placed));
        filled = Extensions::ReplaceFirst(std::move(filled), "{1}", std::to_string(result.PagesFilled));
        filled = Extensions::ReplaceFirst(std::move(filled), "{2}", std::to_string(mPageCount));
        filled += result.TooSmall == 0 ? std::string(".")
                  : result.TooSmall == 1
                      ? std::string(kPagesFilledLeftOutOne)
                      : Extensions::ReplaceFirst(kPagesFilledLeftOut, "{0}", std::to_string(result.TooSmall));
        FireNotification(filled, kNoticeSeconds);
    } else if (result.TooSmall > 0) {
        FireNotification(result.TooSmall == 1 ? std::string(kTooSmallLeftOutOne)
                                              : Extensions::ReplaceFirst(kTooSmallLeftOut, "{0}",
                                                                         std::to_string(result.TooSmall)),
                         kNoticeSeconds);
    }
    mAutoDesignComplete.Raise(*this);
}
