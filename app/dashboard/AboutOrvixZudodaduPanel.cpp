#include "app/dashboard/AboutOrvixZudodaduPanel.h"

#include "app/HelpLinks.h"
#include "core/drawing/IGraphicsContext.h"
#include "core/extensions/TextExtensions.h"
#include "platform/MouseCursor.h"
#include "ui/assets/ChromePictures.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"

namespace {

constexpr platform::Colour kBlack = 0x000000;
constexpr platform::Colour kLightGrey = 0xF2F2F2;
constexpr int kHeaderTop = 15;
constexpr int kFirstPictureTop = 160;
constexpr int kPictureStep = 60;
constexpr int kPictureSize = 48;

std::shared_ptr<FlatUILabel> Label(const std::string& text, double size) {
    auto label = std::make_shared<FlatUILabel>(text, size, "");
    label->SetTextColor(kBlack);
    return label;
}

} // namespace

AboutOrvixZudodaduPanel::AboutOrvixZudodaduPanel(const std::string& longVersion, const std::string& userEmail)
    : mVersion(Extensions::ReplaceFirst(kVersion, "{0}", longVersion)),
      mUserName(userEmail.empty() ? kNotLoggedIn : userEmail), mUserNameLabel(Label(mUserName, 16)),
      mVersionLabel(Label(mVersion, 18)), mBlurbLabel(Label(kAboutUs, 12)) {
    SetHeight(kHeight);
    SetWidth(kWidth);
    SetBackColor(kLightGrey);
    SetHeaderText(kHeaderText);
    mUserNameLabel->Reposition({30, 90, 360, 30});
    mUserNameLabel->SetTextAlign(FlatUILabel::Alignment::Centre);
    mVersionLabel->SetTextAlign(FlatUILabel::Alignment::Right);
    mVersionLabel->Reposition({kWidth - 320, 90, 300, 30});
    AddOkButton([this](v7Controls::Button& button) { OkButtonPressed(button); }, "")->SetWidth(120);

    int top = kFirstPictureTop;
    for (auto [button, picture] :
         {std::pair{&mABImage, AssetLibrary::AB65()}, std::pair{&mBCImage, AssetLibrary::BC65()},
          std::pair{&mIBImage, AssetLibrary::IB65()}, std::pair{&mGDImage, AssetLibrary::GD65()}}) {
        *button = std::make_shared<FlatUIImageButton>(picture);
        (*button)->SetUseOverlay(false);
        (*button)->SetMouseOverCursor(platform::MouseCursor::FingerPointer);
        (*button)->Clicked().Add([this](FlatUIImageButton& pressed) { HandleProductButtonClicked(pressed); });
        (*button)->Reposition({60, top, kPictureSize, kPictureSize});
        top += kPictureStep;
    }
    mBlurbLabel->SetMultiline(true);
    mBlurbLabel->SetVerticalAlign(FlatUILabel::VerticalAlignment::Top);
    mBlurbLabel->Reposition({30, kHeight - 125, kWidth - 240, 60});
}

void AboutOrvixZudodaduPanel::HandleOpen() {
    FlatUIDialogPanelBase::HandleOpen();
    SetHeader(AddHeader(HeaderText(), kHeaderTop));
    AdoptChild(mUserNameLabel);
    AdoptChild(mVersionLabel);
    for (const auto* button : {&mABImage, &mBCImage, &mIBImage, &mGDImage})
        AdoptChild(*button);
    AdoptChild(mBlurbLabel);
}

void AboutOrvixZudodaduPanel::HandleProductButtonClicked(FlatUIImageButton& button) {
    if (&button == mABImage.get())
        HelpLinks::OpenModuleVideoAndHelp(HelpLinks::AlbumBuilderVideo(), HelpLinks::AlbumBuilderHelp());
    else if (&button == mBCImage.get())
        HelpLinks::OpenModuleVideoAndHelp(HelpLinks::BlogCollageVideo(), HelpLinks::BlogCollageHelp());
    else if (&button == mIBImage.get())
        HelpLinks::OpenModuleVideoAndHelp(HelpLinks::ImageBranderVideo(), HelpLinks::ImageBranderHelp());
    else
        HelpLinks::OpenModuleVideoAndHelp(HelpLinks::GalleryZudodaduVideo(),
                                          HelpLinks::GalleryZudodaduHelp());
}

void AboutOrvixZudodaduPanel::OkButtonPressed(v7Controls::Button&) {
    RaiseCloseRequest();
}

void AboutOrvixZudodaduPanel::Event_PanelPaint(IGraphicsContext& g) {
    g.SetForeColor(kBlack);
    g.SetPenSize(1);
    g.DrawRoundRect(mUserNameLabel->Left() - 1, mUserNameLabel->Top() - 10, mUserNameLabel->Width() + 2,
                    mUserNameLabel->Height() + 20, 8, 8);
}
