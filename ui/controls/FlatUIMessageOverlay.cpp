#include "ui/controls/FlatUIMessageOverlay.h"

#include "core/types/FontChoice.h"
#include "platform/Graphics.h"
#include "ui/theme/UITheme.h"

#include <algorithm>

namespace {

constexpr int kMargin = 20;
// The least room above a message, as below its picture.
constexpr int kTopGap = 5;

} // namespace

FlatUIMessageOverlay::FlatUIMessageOverlay(std::string text) {
    SetTextColor(UITheme::DefaultTextColor);
    SetText(std::move(text));
    SetOverlayColor(UITheme::SecondaryTextColor);
}

FlatUIMessageOverlay::FlatUIMessageOverlay(std::string text, std::shared_ptr<platform::Picture> image) {
    SetTextColor(UITheme::DefaultTextColor);
    SetText(std::move(text));
    SetImage(std::move(image));
    SetOverlayColor(UITheme::SecondaryTextColor);
}

void FlatUIMessageOverlay::SetText(std::string text) {
    mText = std::move(text);
    Invalidate();
}

void FlatUIMessageOverlay::SetTextColor(platform::Colour colour) {
    mTextColor = colour;
    Invalidate();
}

void FlatUIMessageOverlay::SetTextFont(std::string font) {
    mTextFont = std::move(font);
    Invalidate();
}

void FlatUIMessageOverlay::SetTextSize(int size) {
    mTextSize = size;
    Invalidate();
}

void FlatUIMessageOverlay::SetImage(std::shared_ptr<platform::Picture> image) {
    mImage = std::move(image);
    Invalidate();
}

void FlatUIMessageOverlay::SetOverlayColor(platform::Colour colour) {
    mOverlayColor = colour;
    Invalidate();
}

void FlatUIMessageOverlay::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    DrawBorder(g);
    DrawImage(g, DrawText(g));
}

void FlatUIMessageOverlay::DrawBorder(IGraphicsContext& g) {
    g.SetForeColor(mBorderColor);
    g.DrawRect(0, 0, Width(), Height());
}

void FlatUIMessageOverlay::PrepareText(IGraphicsContext& g) {
    if (GlobalDefs::FontExists(mTextFont))
        g.SetTextFont(mTextFont);
    g.SetTextSize(mTextSize);
    g.SetForeColor(mTextColor);
}

int FlatUIMessageOverlay::DrawText(IGraphicsContext& g) {
    const int w = Width();
    const int h = Height();
    const int wrapWidth = w - 2 * kMargin;
    PrepareText(g);
    const int lineWidth = static_cast<int>(g.StringWidth(mText));
    const int blockHeight = g.StringHeight(mText, wrapWidth);
    const int x = lineWidth < wrapWidth ? static_cast<int>((w - lineWidth) / 2.0) : kMargin;
    int y = mImage ? static_cast<int>((h - blockHeight - mImageHeightAndWidth - kMargin) / 2.0)
                   : static_cast<int>(h / 2.0 - blockHeight / 2.0);
    // A message too long to be centred with its picture starts at the top, and the picture
    // shrinks under it, rather than the message losing its first line above the edge.
    y = std::max(y, kTopGap);
    if (mTextTop >= 0)
        y = mTextTop;
    // y is the message's top; the context places text by its first line's baseline.
    g.DrawString(mText, x, y + g.TextAscent(), wrapWidth, false);
    return y + blockHeight + kMargin;
}

void FlatUIMessageOverlay::DrawImage(IGraphicsContext& g, int top) {
    if (!mImage)
        return;
    if (!mCachedImage) {
        mCachedImage = platform::Picture::Create(mImage->Width(), mImage->Height());
        auto cg = mCachedImage->Graphics();
        cg->SetForeColor(mOverlayColor);
        cg->FillRect(0, 0, mImage->Width(), mImage->Height());
        if (const auto mask = mImage->CopyMask())
            mCachedImage->ApplyMask(*mask);
    }
    const int w = Width();
    const int h = Height();
    if (h - top - 5 < mImageHeightAndWidth)
        mImageHeightAndWidth = h - top - 5;
    const int s = mImageHeightAndWidth;
    // No room left under the message: nothing to draw.
    if (s < 1)
        return;
    const int x = static_cast<int>((w - s) / 2.0);
    g.DrawPicture(*mCachedImage, x, top, s, s, 0, 0, mCachedImage->Width(), mCachedImage->Height());
}
