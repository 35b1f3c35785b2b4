#include "looks/styles/BuiltInStyles.h"

#include "persistence/settings/BranderRecords.h"
#include "ui/assets/BrandPictures.h"

namespace BuiltInStyles {

namespace {

using L = BranderLook;

// A copy of an earlier style under a new Id and its own name.
std::shared_ptr<BranderLook> From(const BranderLook& earlier, const char* name) {
    auto look = earlier.DeepCopy();
    look->Name = name;
    return look;
}

BranderText& TextOf(BranderLook& look) {
    return *look.Texts.front();
}

void SetLogo(BranderLook& look, const std::shared_ptr<platform::Picture>& picture) {
    if (picture)
        look.SetLogo(picture);
}

std::shared_ptr<BranderLook> Simple(PersistenceManager& engine) {
    auto look = std::make_shared<BranderLook>(engine);
    look->Name = kSimpleStyle;
    look->BackgroundColor = Color(0xFFFFFF);
    look->BarColor = Color(0x80FFFFFF);
    look->BarCorner = L::BottomLeft;
    look->BarSize = 0.1;
    look->BarY = 0.05;
    look->ShowBar = false;
    look->DropShadowAmount = 0;
    look->DropShadowBlur = 0.0125;
    look->DropShadowColor = Color(0x000000);
    look->DropShadowDirection = 0.9;
    look->DropShadowDistance = 0.009;
    look->ExtensionAmount = 0;
    look->ExtensionSide = L::Bottom;
    look->KeylineColor = Color(0x000000);
    look->KeylineThickness = 0;
    look->PersonalLogo = false;
    look->LogoAnchorType = L::WorkArea;
    look->SetLogoCorner(L::BottomLeft);
    look->SetLogoRotation(0);
    look->SetLogoSize(0.11);
    look->LogoOpacity = 1.0;
    look->LogoX = 0.032;
    look->LogoY = 0.032;
    SetLogo(*look, AssetLibrary::ZudodaduLogoWhite());
    look->ShowLogo = true;
    look->RecolorType = 8;
    look->Spacing = 0;
    look->ImageSpacing = 0.003;

    auto text = std::make_shared<BranderText>(engine);
    text->LookId = look->Id().GuidString();
    text->AnchorType = L::WorkArea;
    text->SetBold(false);
    text->Corner = L::TopRight;
    text->SetFont("Arial");
    text->SetItalic(false);
    text->SetLineHeightPercent(0.031);
    text->Opacity = 1.0;
    text->SetRawText(kCopyright);
    text->SetRotation(90);
    text->SetTextColor(Color(0xFFFFFF));
    text->XPercent = 0.024;
    text->YPercent = 0.024;
    look->Texts.push_back(std::move(text));
    return look;
}

} // namespace

std::vector<std::shared_ptr<BranderLook>> Make(PersistenceManager& engine) {
    std::vector<std::shared_ptr<BranderLook>> styles;
    const auto simple = Simple(engine);
    styles.push_back(simple);

    auto framed = From(*simple, kFramed);
    framed->LogoX = 0.046;
    framed->LogoY = 0.046;
    framed->Spacing = 0.027;
    TextOf(*framed).XPercent = 0.044;
    TextOf(*framed).YPercent = 0.044;
    styles.push_back(framed);

    auto framedStroke = From(*simple, kFramedStrokeShadow);
    framedStroke->DropShadowAmount = 0.35;
    framedStroke->KeylineThickness = 0.02;
    framedStroke->LogoX = 0.042;
    framedStroke->LogoY = 0.042;
    framedStroke->Spacing = 0.02;
    framedStroke->ImageSpacing = 0;
    TextOf(*framedStroke).XPercent = 0.039;
    TextOf(*framedStroke).YPercent = 0.039;
    styles.push_back(framedStroke);

    auto colorBar = From(*simple, kColorBar);
    colorBar->BarColor = Color(0x72FFFFFF);
    SetLogo(*colorBar, AssetLibrary::ZudodaduLogoBlack());
    colorBar->LogoAnchorType = L::ColorBar;
    colorBar->SetLogoCorner(L::MiddleLeft);
    colorBar->SetLogoSize(0.1);
    colorBar->LogoX = 0.028;
    colorBar->LogoY = 0;
    colorBar->ShowBar = true;
    auto& barText = TextOf(*colorBar);
    barText.AnchorType = L::ColorBar;
    barText.Corner = L::BottomRight;
    barText.SetLineHeightPercent(0.025);
    barText.SetRotation(0);
    barText.SetTextColor(Color(0x000000));
    barText.XPercent = 0.016;
    barText.YPercent = 0.016;
    barText.Opacity = 0.87;
    styles.push_back(colorBar);

    auto colorBarFramed = From(*colorBar, kColorBarFramed);
    colorBarFramed->Spacing = framed->Spacing;
    styles.push_back(colorBarFramed);

    auto colorBarStroke = From(*colorBar, kColorBarStrokeShadow);
    colorBarStroke->DropShadowAmount = framedStroke->DropShadowAmount;
    colorBarStroke->KeylineThickness = framedStroke->KeylineThickness;
    colorBarStroke->Spacing = framedStroke->Spacing;
    colorBarStroke->ImageSpacing = 0;
    styles.push_back(colorBarStroke);

    auto below = From(*simple, kBelow);
    below->ExtensionAmount = 0.07;
    SetLogo(*below, AssetLibrary::ZudodaduLogoBlack());
    below->LogoAnchorType = L::ExtensionStrip;
    below->SetLogoCorner(L::TopLeft);
    below->SetLogoSize(0.07);
    below->LogoX = 0.02;
    below->LogoY = 0.01;
    below->Spacing = framed->Spacing;
    TextOf(*below).XPercent = TextOf(*framed).XPercent;
    TextOf(*below).YPercent = TextOf(*framed).YPercent;
    styles.push_back(below);

    auto belowStroke = From(*below, kBelowWithStroke);
    belowStroke->KeylineThickness = framedStroke->KeylineThickness;
    styles.push_back(belowStroke);

    auto belowStrokeShadow = From(*belowStroke, kBelowWithStrokeAndShadow);
    belowStrokeShadow->DropShadowAmount = framedStroke->DropShadowAmount;
    belowStrokeShadow->ImageSpacing = 0;
    styles.push_back(belowStrokeShadow);

    auto left = From(*below, kLeft);
    left->ExtensionAmount = 0.09;
    left->ExtensionSide = L::Left;
    left->SetLogoRotation(90);
    left->SetLogoSize(0.09);
    left->LogoX = 0.01;
    left->LogoY = 0.02;
    TextOf(*left).Corner = L::BottomRight;
    TextOf(*left).SetRotation(0);
    styles.push_back(left);

    auto leftStroke = From(*left, kLeftStroke);
    leftStroke->KeylineThickness = belowStroke->KeylineThickness;
    styles.push_back(leftStroke);

    auto leftStrokeShadow = From(*leftStroke, kLeftStrokeShadow);
    leftStrokeShadow->DropShadowAmount = belowStrokeShadow->DropShadowAmount;
    leftStrokeShadow->DropShadowDirection = 2.3;
    leftStrokeShadow->ImageSpacing = 0;
    styles.push_back(leftStrokeShadow);

    auto watermark = From(*simple, kWatermarkLogo);
    watermark->SetLogoCorner(L::Center);
    watermark->LogoX = 0;
    watermark->LogoY = 0;
    watermark->SetLogoSize(0.284);
    watermark->LogoOpacity = 0.62;
    TextOf(*watermark).Corner = L::BottomRight;
    TextOf(*watermark).SetRotation(0);
    styles.push_back(watermark);

    auto mounted = From(*simple, kMountedLook);
    mounted->DropShadowAmount = 0.8;
    mounted->DropShadowBlur = 0.015;
    mounted->DropShadowDistance = 0;
    mounted->KeylineColor = Color(0xFFFFFF);
    mounted->KeylineThickness = 0.018;
    mounted->Spacing = 0.028;
    mounted->ImageSpacing = 0;
    mounted->LogoX = 0.055;
    mounted->LogoY = 0.055;
    TextOf(*mounted).XPercent = 0.055;
    TextOf(*mounted).YPercent = 0.055;
    styles.push_back(mounted);

    auto instagram = From(*colorBarFramed, kInstagramReady);
    instagram->KeylineThickness = 0.005;
    instagram->SquareCanvas = true;
    styles.push_back(instagram);
    return styles;
}

} // namespace BuiltInStyles
