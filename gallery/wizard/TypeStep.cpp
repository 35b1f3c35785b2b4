#include "gallery/wizard/TypeStep.h"

#include "core/types/DirectPromoSite.h"
#include "gallery/data/GalleryData.h"
#include "modules/wizard/AlbumType.h"
#include "platform/WebBrowser.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/widgets/LinkText.h"

namespace GD::GalleryWizard {

TypeStep::TypeStep(std::shared_ptr<Data::GalleryData> gallery) : StepBase(std::move(gallery)) {
    SetName(kGalleryType);
}

void TypeStep::Event_Open() {
    AddHeader(kHeader);
    AddSubHeader(AlbumTypeCaptions::kSubHeader);
    auto link = std::make_shared<LinkText>(AlbumTypeCaptions::kLinkText, 12, "");
    link->SetTextColor(kLinkColor);
    link->Action().Add([](LinkText&) { platform::ShowURL(GlobalDefs::DirectPromoSiteURL()); });
    mDirectButton = AddRadioChoice(
        AlbumTypeCaptions::kOrvixDirectTitle, "", kOrvixDirectDesc,
        [this](FlatUIRadioButton&) { mTypeSelected.Raise(*this, AlbumType::Direct); }, link);
    mBasicButton = AddRadioChoice(
        AlbumTypeCaptions::kPresetTitle, "", kPresetDesc,
        [this](FlatUIRadioButton&) { mTypeSelected.Raise(*this, AlbumType::Basic); }, nullptr);
    // The gallery's own kind, so that going back to this page and on again keeps it.
    const auto gallery = Gallery();
    const bool direct = !gallery || gallery->Direct();
    (direct ? mDirectButton : mBasicButton)->SetSelected(true);
}

bool TypeStep::Validate() {
    if (const auto gallery = Gallery(); gallery && mDirectButton)
        gallery->SetDirect(mDirectButton->Selected());
    return true;
}

} // namespace GD::GalleryWizard
