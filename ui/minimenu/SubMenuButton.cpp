#include "ui/minimenu/SubMenuButton.h"

#include "core/extensions/TextPictures.h"

SubMenuButton::SubMenuButton(std::string text, SMBDelegate callback, int textSize)
    : mText(std::move(text)), mTextSize(textSize) {
    mAction.Add(std::move(callback));
    SetFocusKind(KeyboardFocus::Button);
}

bool SubMenuButton::Push() {
    mAction.Raise(*this);
    return true;
}

bool SubMenuButton::Event_MouseDown(const MouseEvent&) {
    mAction.Raise(*this);
    return true;
}

void SubMenuButton::Event_ItemPaint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    if (MouseIsOver()) {
        g.SetForeColor(kHoverColor);
        g.FillRect(0, 0, Width(), Height());
        g.SetForeColor(kHoverCaptionColor);
    } else {
        g.SetForeColor(kCaptionColor);
    }
    // An empty caption draws nothing, and rendering it would only log that nothing was drawn.
    if (mText.empty())
        return;
    g.SetTextSize(mTextSize);
    g.SetTextFont(mTextFont);
    const int textWidth = static_cast<int>(g.StringWidth(mText));
    const auto picture =
        Extensions::TextToPicture(g, mText, textWidth, 0, static_cast<int>(Extensions::TextAlignment::Left));
    // The centred caption sits half a line height right of the exact centre; the rows' look
    // depends on it.
    const int x = mCenterText ? static_cast<int>(Width() / 2.0 - (picture->Width() - g.TextHeight()) / 2.0)
                              : kTextMargin;
    const int y = static_cast<int>(Height() * 3.0 / 4.0 - g.TextAscent());
    g.DrawPicture(*picture, x, y, picture->Width(), picture->Height(), 0, 0, picture->Width(),
                  picture->Height());
}
