#include "ui/minimenu/MiniMenuButton.h"

#include "core/drawing/Texture.h"
#include "imaging/drawing/TextureManager.h"
#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/TouchUI.h"
#include "ui/theme/UITheme.h"

#include <algorithm>
#include <utility>

namespace {
// A tint whose transparency byte is 0xFF: the icon in its own colours.
constexpr platform::Colour kNoTint = 0xFF000000;
// The caption's text size on a row's buttons and on a column's.
constexpr double kRowTextSize = 14;
constexpr double kColumnTextSize = 18;
} // namespace

MiniMenuButton::MiniMenuButton(int width, int height) {
    SetWidth(TouchUI::Scaled(width));
    SetHeight(TouchUI::Scaled(height));
    SetMouseCursor(platform::MouseCursor::StandardPointer);
    SetBlockMouse(true);
    SetNeverBlockScrollWheel(true);
    mNormalColor = UITheme::MiniMenuColor;
    SetOverlayColor(UITheme::MiniMenuTextColor);
    SetTextColor(UITheme::MiniMenuTextColor);
    mMouseOverColor = UITheme::MiniMenuOverColor;
    mMouseDownColor = UITheme::MiniMenuDownColor;
    mStrokeColor = UITheme::MiniMenuStrokeColor;
    mStrokeWeight = 1;
    SetFocusKind(KeyboardFocus::Button);
}

bool MiniMenuButton::Push() {
    Event_Action();
    return true;
}

void MiniMenuButton::SetImage(std::shared_ptr<platform::Picture> picture) {
    mImage = std::move(picture);
    mImageTexture.reset();
}

void MiniMenuButton::SetOverlayColor(platform::Colour colour) {
    mOverlayColor = colour;
    mImageTexture.reset();
}

void MiniMenuButton::SetUseOverlay(bool use) {
    mUseOverlay = use;
    mImageTexture.reset();
}

void MiniMenuButton::SetText(std::string text) {
    mText = std::move(text);
    RecomputeLabelTexture();
    if (const auto menu = std::dynamic_pointer_cast<MiniMenu>(Parent()))
        menu->ArrangeChildren();
}

void MiniMenuButton::SetTextColor(platform::Colour colour) {
    mTextColor = colour;
    RecomputeLabelTexture();
}

bool MiniMenuButton::InColumnMenu() const {
    const auto menu = std::dynamic_pointer_cast<MiniMenu>(Parent());
    return menu && !menu->Horizontal();
}

int MiniMenuButton::CalculateTextWidth() const {
    const bool column = InColumnMenu();
    const int cross = column ? Width() : Height();
    if (mText.empty())
        return cross;
    const auto scratch = platform::Picture::Create(1, 1);
    const auto g = scratch->Graphics();
    g->SetTextSize(column ? kColumnTextSize : kRowTextSize);
    const int stringWidth = static_cast<int>(g->StringWidth(mText));
    const int textHeight = g->TextHeight();
    const int needed = mImage ? static_cast<int>(stringWidth + (cross - textHeight) / 2.0 + cross + 10)
                              : cross + stringWidth - textHeight + 4;
    return std::max(needed, cross);
}

void MiniMenuButton::ScaleToHeight(int height) {
    SetHeight(height);
    if (!mText.empty() && mImage)
        SetWidth(CalculateTextWidth());
    else
        SetWidth(static_cast<int>(std::max(height * 1.333, static_cast<double>(CalculateTextWidth()))));
}

void MiniMenuButton::ScaleToWidth(int width) {
    SetWidth(width);
    SetHeight(static_cast<int>(width * 0.75));
}

void MiniMenuButton::RecomputeImageTexture() {
    if (!mImage) {
        mImageTexture.reset();
        return;
    }
    int iconWidth = mImage->Width();
    int iconHeight = mImage->Height();
    if (Width() < iconWidth || Height() < iconHeight) {
        // One factor for both sides, the smaller of the two fits: scaling by the button's height
        // alone let a long flat icon run past the button's sides (and a tall one past its top).
        const double factor =
            std::min(static_cast<double>(Width()) / iconWidth, static_cast<double>(Height()) / iconHeight);
        iconWidth = static_cast<int>(iconWidth * factor);
        iconHeight = static_cast<int>(iconHeight * factor);
    }
    if (Width() < 1 || Height() < 1 || iconWidth < 1 || iconHeight < 1)
        return;
    mImageTexture =
        TextureManager::GetTexture(mImage, mUseOverlay ? mOverlayColor : kNoTint, iconWidth, iconHeight);
}

void MiniMenuButton::RecomputeLabelTexture() {
    const int areaWidth = Width() - mRightOffset - (mImage ? Height() : 0);
    const int areaHeight = Height();
    if (mText.empty() || areaWidth < 1 || areaHeight < 1) {
        mLabelTexture.reset();
        mLabelImage.reset();
        return;
    }
    auto picture = platform::Picture::Create(areaWidth, areaHeight);
    const auto g = picture->Graphics();
    g->SetForeColor(mTextColor);
    g->SetTextSize(kRowTextSize);
    const int x = static_cast<int>((areaWidth - g->StringWidth(mText)) / 2);
    const int y = (areaHeight - g->TextHeight()) / 2 + g->TextAscent();
    g->DrawString(mText, x, y);
    mLabelImage = picture;
    mLabelTexture = std::make_shared<Texture>(std::move(picture), false);
}

void MiniMenuButton::ChangeState(int state) {
    mState = state;
    Invalidate();
}

bool MiniMenuButton::Event_MouseDown(const MouseEvent&) {
    ChangeState(kDown);
    return true;
}

void MiniMenuButton::Event_MouseEnter(const MouseEvent&) {
    if (mState == kNormal)
        ChangeState(kOver);
    else if (mState == kOver)
        ChangeState(kDown);
}

void MiniMenuButton::Event_MouseExit() {
    ChangeState(mState == kDown ? kOver : kNormal);
}

void MiniMenuButton::Event_MouseUp(const MouseEvent& e) {
    if (Contains({e.X() + Left(), e.Y() + Top()})) {
        ChangeState(kOver);
        Event_Action();
    } else {
        ChangeState(kNormal);
    }
    Event_ButtonMouseUp(e);
}

void MiniMenuButton::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) {
    platform::Colour face = 0x000000;
    switch (mState) {
    case kNormal:
        face = mNormalColor;
        break;
    case kOver:
        face = mMouseOverColor;
        break;
    case kDown:
        face = mMouseDownColor;
        break;
    default:
        break;
    }
    g.SetForeColor(face);
    g.FillRect(0, 0, Width(), Height());
    if (mStrokeWeight > 0) {
        g.SetForeColor(mStrokeColor);
        g.DrawRect(0, 0, Width(), Height());
    }
    bool iconAtLeft = false;
    if (mLabelTexture) {
        const int x = mImage ? Height() : 0;
        g.DrawPicture(*mLabelTexture, x, 0, -1, -1, 0, 0, -1, -1);
        iconAtLeft = mImage != nullptr;
    }
    if (!mImageTexture)
        RecomputeImageTexture();
    if (mImageTexture) {
        const int w = mImageTexture->Width();
        const int h = mImageTexture->Height();
        const int x = iconAtLeft ? 4 : (Width() - w) / 2;
        g.DrawPicture(*mImageTexture, x, (Height() - h) / 2, w, h, 0, 0, w, h);
    }
    Event_ButtonPaint(g, areas);
}

void MiniMenuButton::Event_Resized() {
    mImageTexture.reset();
    RecomputeLabelTexture();
}

MiniMenuDragHandle::MiniMenuDragHandle(int width, int height) : MiniMenuButton(width, height) {
    SetMouseDownColor(NormalColor());
    SetMouseOverColor(NormalColor());
    SetMouseCursor(platform::MouseCursor::HandOpen);
    // It moves what it carries by the pointer only: it does nothing a key could ask of it.
    SetFocusKind(KeyboardFocus::None);
}

void MiniMenuDragHandle::Event_MouseDrag(const MouseEvent& e) {
    const auto last = LastDragPoint();
    if (!last)
        return;
    if (e.X() != last->X || e.Y() != last->Y)
        mHandleDragged.Raise(*this, e.X() - last->X, e.Y() - last->Y);
}

void MiniMenuDragHandle::Event_ButtonMouseUp(const MouseEvent& e) {
    MiniMenuButton::Event_ButtonMouseUp(e);
    mHandleReleased.Raise(*this);
}

MiniMenuColorButton::MiniMenuColorButton(int width, int height) : MiniMenuButton(width, height) {}

void MiniMenuColorButton::Event_Action() {
    const auto chosen = platform::Dialogs().ChooseColor(KSelectColor, mSelectedColor);
    if (!chosen)
        return;
    mSelectedColor = *chosen;
    mColorPicked.Raise(*this, mSelectedColor);
    Invalidate();
}

void MiniMenuColorButton::Event_ButtonPaint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(mSelectedColor);
    g.FillRect(4, 4, Width() - 8, Height() - 8);
    g.SetForeColor(0x606060);
    g.SetPenSize(2);
    g.DrawRect(4, 4, Width() - 8, Height() - 8);
}
