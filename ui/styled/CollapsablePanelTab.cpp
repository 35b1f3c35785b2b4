#include "ui/styled/CollapsablePanelTab.h"

#include "core/drawing/Texture.h"
#include "imaging/drawing/TextureManager.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/PictureEffects.h"
#include "ui/assets/StyledControlIcons.h"

namespace v7Controls {
namespace {

constexpr platform::Colour kUntinted = 0xFF000000;
constexpr double kLabelTextSize = 12;
constexpr int kArrowBottomMargin = 20;

// Draws a texture whole at its own size.
void DrawWhole(IGraphicsContext& g, const Texture& texture, int x, int y) {
    g.DrawPicture(texture, x, y, -1, -1, 0, 0, -1, -1);
}

} // namespace

Tab::Tab() : mOpenIcon(AssetLibrary::ArrowSRight()), mClosedIcon(AssetLibrary::ArrowSLeft()) {
    SetWidth(kWidth);
    SetHeight(kHeight);
}

Tab::Tab(std::string label) : Tab() {
    SetLabel(std::move(label));
}

void Tab::SetLabel(std::string label) {
    mLabel = std::move(label);
    mLabelTexture.reset();
}

bool Tab::Event_MouseDown(const MouseEvent&) {
    return true;
}

void Tab::Event_MouseUp(const MouseEvent& e) {
    if (!Contains({e.X() + Left(), e.Y() + Top()}))
        return;
    mIsOpen = !mIsOpen;
    mStateChanged.Raise(*this);
}

void Tab::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    HandlePaint(g);
}

void Tab::HandlePaint(IGraphicsContext& g) {
    const auto base = TextureManager::GetTexture(AssetLibrary::TagOptionsTab(), kUntinted, -1, -1);
    const auto overlay =
        TextureManager::GetTexture(AssetLibrary::TagOptionsTabRecolor(), mBackground, -1, -1);
    DrawWhole(g, *base, 0, 0);
    DrawWhole(g, *overlay, 0, 0);

    const auto& arrowPicture = mIsOpen && mOpenIcon && mClosedIcon ? mOpenIcon : mClosedIcon;
    if (arrowPicture) {
        const auto arrow = TextureManager::GetTexture(arrowPicture, mTextColor, -1, -1);
        const int x = platform::TruncateToInt32(base->Width() / 2.0 - arrow->Width() / 2.0);
        DrawWhole(g, *arrow, x, base->Height() - arrow->Height() - kArrowBottomMargin);
    }

    const int labelLength = Height() - kLabelBottomMargin;
    if (!mLabel.empty() && !mLabelTexture && labelLength > 0 && Width() > 0)
        mLabelTexture = MakeLabelTexture(labelLength);
    if (mLabelTexture)
        DrawWhole(g, *mLabelTexture, platform::TruncateToInt32(Width() / 2.0 - mLabelTexture->Width() / 2.0),
                  platform::TruncateToInt32(labelLength / 2.0 - mLabelTexture->Height() / 2.0));
}

std::shared_ptr<Texture> Tab::MakeLabelTexture(int labelLength) const {
    // Written across a picture as long as the label area, then turned to run along the tab; a
    // label longer than the area is centred and cut off at both ends.
    auto picture = platform::Picture::Create(labelLength, Width());
    const auto pg = picture->Graphics();
    pg->SetForeColor(mTextColor);
    pg->SetTextSize(kLabelTextSize);
    const double x = (labelLength - pg->StringWidth(mLabel)) / 2;
    const double y = (Width() - pg->TextHeight()) / 2.0 + pg->TextAscent();
    pg->DrawString(mLabel, platform::TruncateToInt32(x), platform::TruncateToInt32(y));
    return std::make_shared<Texture>(platform::RotatePicture(picture, 270, kUntinted), false);
}

} // namespace v7Controls
