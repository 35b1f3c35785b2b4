#include "album/wizard/PickAlbumType.h"

#include "core/config/InstallationSettings.h"
#include "core/extensions/TextExtensions.h"
#include "core/types/DirectPromoSite.h"
#include "modules/wizard/AlbumType.h"
#include "persistence/settings/PrintSize.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/WebBrowser.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/styled/InfoButton.h"
#include "ui/widgets/LinkText.h"

namespace {

constexpr const char* kProductSiteSetting = "product.site";
constexpr int kInfoMargin = 10;

} // namespace

PickAlbumType::PickAlbumType() {
    SetName(kAlbumType);
}

std::string PickAlbumType::PresetDescription(int labCount, int albumCount) {
    if (albumCount <= 0)
        return kNoCatalogueDesc;
    // A catalogue of a few labs is not "0+ labs".
    const auto roundedDown = [](int count, int step) { return count < step ? count : count / step * step; };
    std::string text = kPresetDesc;
    text = Extensions::ReplaceFirst(std::move(text), "{LABCOUNT}", std::to_string(roundedDown(labCount, 10)));
    text = Extensions::ReplaceFirst(std::move(text), "{ALBUMCOUNT}",
                                    std::to_string(roundedDown(albumCount, 100)));
    return text;
}

AlbumType PickAlbumType::NewAlbumType() const {
    if (!mPartnerLabCount || *mPartnerLabCount > 0 || !mAlbumCount)
        return AlbumType::Direct;
    return *mAlbumCount > 0 ? AlbumType::Basic : AlbumType::Custom;
}

void PickAlbumType::Event_Open() {
    AddHeader(kHeader);
    AddSubHeader(AlbumTypeCaptions::kSubHeader);

    auto link = std::make_shared<LinkText>(AlbumTypeCaptions::kLinkText, 12, "");
    link->SetTextColor(kLinkColor);
    link->Action().Add([](LinkText&) { platform::ShowURL(GlobalDefs::DirectPromoSiteURL()); });
    auto& settings = Settings();
    mPartnerLabCount = settings.GetABLabCount(true);
    mAlbumCount = settings.GetAlbumCount(false);
    const std::string directDesc =
        std::string(kOrvixDirectDesc) + (mPartnerLabCount == 0 ? kNoPartnerLabs : "");
    mDirectButton = AddRadioChoice(
        AlbumTypeCaptions::kOrvixDirectTitle, "", directDesc,
        [this](FlatUIRadioButton&) { mAlbumTypePicked.Raise(*this, AlbumType::Direct); }, link);

    const int labs = settings.GetABLabCount(false).value_or(kFallbackLabCount);
    const int albums = mAlbumCount.value_or(kFallbackAlbumCount);
    mBasicButton = AddRadioChoice(
        AlbumTypeCaptions::kPresetTitle, "", PresetDescription(labs, albums),
        [this](FlatUIRadioButton&) { mAlbumTypePicked.Raise(*this, AlbumType::Basic); }, nullptr);
    mCustomButton = AddRadioChoice(
        kCustomTitle, "", kCustomDesc,
        [this](FlatUIRadioButton&) { mAlbumTypePicked.Raise(*this, AlbumType::Custom); }, nullptr);

    Choose(Panel().CurrentAlbumType());

    auto info = std::make_shared<v7Controls::InfoButton>(v7Controls::InfoButtonStyle::ColorSetting::Black,
                                                         InstallationSettings::Value(kProductSiteSetting) +
                                                             kTutorialsPath);
    info->Reposition({Width() - kInfoMargin - info->Width(), kInfoMargin, 0, 0});
    info->SetLocks(Anchors::Top | Anchors::Right);
    AddChild(info);
}

void PickAlbumType::Choose(AlbumType type) {
    const auto& button = type == AlbumType::Direct  ? mDirectButton
                         : type == AlbumType::Basic ? mBasicButton
                                                    : mCustomButton;
    if (button)
        button->SetSelected(true);
}

bool PickAlbumType::Validate() {
    auto page = PSize();
    if (mCustomButton && mCustomButton->Selected()) {
        SetDirect(false);
        // The custom album works on copies of its own, so the catalogue's sizes are never changed.
        auto copy = std::static_pointer_cast<PrintSize>(page->CloneDeep());
        copy->CoverId = page->CoverId;
        copy->VendorId = Guid(true);
        const auto& cover = CoverSize();
        const Guid none(true);
        if (cover && copy->CoverId.value_or(none) == cover->Id()) {
            auto coverCopy = std::static_pointer_cast<PrintSize>(cover->CloneDeep());
            copy->CoverId = coverCopy->Id();
            SetCoverSize(std::move(coverCopy));
        }
        SetPSize(std::move(copy));
    } else if (mDirectButton && mDirectButton->Selected()) {
        SetDirect(true);
        if (!page->Direct)
            SetPSize(std::make_shared<PrintSize>(Settings().Engine()));
    } else {
        SetDirect(false);
        if (page->Direct)
            SetPSize(std::make_shared<PrintSize>(Settings().Engine()));
    }
    return true;
}
