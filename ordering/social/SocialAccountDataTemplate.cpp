#include "ordering/social/SocialAccountDataTemplate.h"

#include "online/service/RoSocial.h"
#include "platform/Picture.h"
#include "ui/assets/BrandPictures.h"
#include "ui/assets/ShippedIcons.h"
#include "ui/widgets/FlatUILabel.h"

SocialAccountDataTemplate::SocialAccountDataTemplate(std::shared_ptr<RoSocial> record)
    : mSocialAccount(std::move(record)), mName(mSocialAccount->GetName()), mAvatar(mSocialAccount->Avatar) {
    SetHeight(60);
    SetWidth(200);
    SetBackColor(kRowColor);
    mNameLabel = std::make_shared<FlatUILabel>(mName, 12, "");
    mNameLabel->SetMultiline(true);
    mNameLabel->Reposition({60, 5, 140, 45});
    mNameLabel->SetTextColor(kNameColor);
    SetToolTip(mName);
}

void SocialAccountDataTemplate::Event_Open() {
    AdoptChild(mNameLabel);
}

void SocialAccountDataTemplate::DeselectItem() {
    mSocialAccount->DeselectItem();
}

bool SocialAccountDataTemplate::IsItemSelected() const {
    return mSocialAccount->IsItemSelected();
}

void SocialAccountDataTemplate::SelectItem() {
    mSocialAccount->SelectItem();
}

void SocialAccountDataTemplate::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& /*areas*/) {
    if (mAvatar)
        g.DrawPicture(*mAvatar, 5, 5, 50, 50, 0, 0, mAvatar->Width(), mAvatar->Height());
    else if (const auto logo = AssetLibrary::FBFLogoBlue144())
        g.DrawPicture(*logo, 25, 5, 25, 25, 0, 0, logo->Width(), logo->Height());
    if (mSocialAccount->IsTargetForSharing)
        if (const auto check = AssetLibrary::MiniCheckIcon())
            g.DrawPicture(*check, Width() - 25, 5, 15, 15, 0, 0, check->Width(), check->Height());
}
