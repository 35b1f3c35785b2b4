#include "modules/chrome/GuideKey.h"

#include "core/config/InstallationSettings.h"
#include "platform/WebBrowser.h"
#include "ui/assets/CanvasControlIcons.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"

namespace {

constexpr int kCaptionGap = 4;
constexpr int kBetweenEntries = 20;
constexpr int kHelpGap = 8;
constexpr int kHelpSize = 20;
constexpr int kHelpRaise = 3;

std::shared_ptr<FlatUILabel> Caption(const char* text, int left) {
    auto label = std::make_shared<FlatUILabel>(text, 12, std::string());
    label->Reposition({left, 0, 1, 20});
    label->ResizeToText();
    return label;
}

} // namespace

GuideKey::GuideKey() {
    mCutSwatch->Reposition({0, 0, kSwatchSize, kSwatchSize});
    mCutLabel = Caption(kCutLabel, mCutSwatch->Right() + kCaptionGap);
    mSafeSwatch->Reposition({mCutLabel->Right() + kBetweenEntries, 0, kSwatchSize, kSwatchSize});
    mSafeLabel = Caption(kSafeLabel, mSafeSwatch->Right() + kCaptionGap);
    mHelpButton = std::make_shared<FlatUIImageButton>(AssetLibrary::HelpIcon());
    mHelpButton->Reposition({mSafeLabel->Right() + kHelpGap, -kHelpRaise, kHelpSize, kHelpSize});
    mHelpButton->SetMouseCursor(platform::MouseCursor::FingerPointer);
    mHelpButton->SetOverlayColor(0x000000);
    mHelpButton->Clicked().Add([this](FlatUIImageButton& button) { HelpClicked(button); });
    SetWidth(mHelpButton->Right());
    SetHeight(kHeight);
}

std::string GuideKey::HelpLink() {
    return InstallationSettings::Value(kHelpHostSetting) + kHelpPath;
}

void GuideKey::Event_Open() {
    for (const auto& child : std::initializer_list<std::shared_ptr<FlatUIObject>>{
             mCutSwatch, mCutLabel, mSafeSwatch, mSafeLabel, mHelpButton})
        AdoptChild(child);
}

void GuideKey::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    const auto swatch = [&g](const FlatUIObject& place, platform::Colour fill, platform::Colour outline) {
        g.SetForeColor(fill);
        g.FillRect(place.Left(), place.Top(), place.Width(), place.Height());
        g.SetForeColor(outline);
        g.DrawRect(place.Left(), place.Top(), place.Width(), place.Height());
    };
    swatch(*mCutSwatch, kCutFill, kCutOutline);
    swatch(*mSafeSwatch, kSafeFill, kSafeOutline);
}

void GuideKey::HelpClicked(FlatUIImageButton&) {
    platform::ShowURL(HelpLink());
}
