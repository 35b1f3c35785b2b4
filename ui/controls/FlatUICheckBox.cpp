#include "ui/controls/FlatUICheckBox.h"

#include "core/extensions/TextPictures.h"
#include "core/types/FontChoice.h"
#include "platform/Picture.h"

namespace {

constexpr platform::Colour kSelectedMark = 0x535353;
constexpr platform::Colour kHoveredMark = 0xB3B3B3;
// The caption is measured as if wrapped at this width, for the baseline only.
constexpr int kMeasureWrapWidth = 500;

} // namespace

FlatUICheckBox::FlatUICheckBox(const std::string& text, int checkSize) : mCheckSize(checkSize) {
    SetHeight(checkSize);
    SetText(text);
    SetFocusKind(KeyboardFocus::Choice);
}

bool FlatUICheckBox::Push() {
    SetSelected(!mSelected);
    return true;
}

void FlatUICheckBox::SetText(std::string text) {
    mText = std::move(text);
    SizeToText();
}

void FlatUICheckBox::SetTextFont(std::string font) {
    mTextFont = std::move(font);
    SizeToText();
}

void FlatUICheckBox::SetTextSize(int size) {
    mTextSize = size;
    SizeToText();
}

void FlatUICheckBox::SizeToText() {
    SetWidth(MeasureText() + mCheckSize + 10);
}

void FlatUICheckBox::SetTextColor(platform::Colour colour) {
    mTextColor = colour;
    Invalidate();
}

void FlatUICheckBox::SetCheckOutlineColor(platform::Colour colour) {
    mCheckOutlineColor = colour;
    Invalidate();
}

void FlatUICheckBox::SetSelected(bool selected) {
    if (selected == mSelected)
        return;
    Invalidate();
    mSelected = selected;
    mSelectedChanged.Raise(*this);
}

void FlatUICheckBox::SilentSelect() {
    mSelected = true;
    Invalidate();
}

void FlatUICheckBox::SilentDeselect() {
    mSelected = false;
    Invalidate();
}

void FlatUICheckBox::PrepareText(IGraphicsContext& g) {
    if (GlobalDefs::FontExists(mTextFont))
        g.SetTextFont(mTextFont);
    g.SetTextSize(mTextSize);
    g.SetForeColor(mTextColor);
}

int FlatUICheckBox::MeasureText() {
    const auto surface = Extensions::ToGraphicsContext(platform::Picture::Create(1, 1)->Graphics());
    PrepareText(*surface);
    const int halfHeight = surface->StringHeight(mText, kMeasureWrapWidth) / 2;
    const int halfBox = mCheckSize / 2;
    mBaseline = static_cast<int>(halfHeight + halfBox / 2.0);
    return static_cast<int>(surface->StringWidth(mText));
}

void FlatUICheckBox::DrawText(IGraphicsContext& g) {
    if (mText.empty())
        return;
    PrepareText(g);
    const int x = mTextPlacement == TextPlacementEnum::TextRight ? mCheckSize + 5 : 0;
    g.DrawString(mText, x, mBaseline, 0, false);
}

void FlatUICheckBox::DrawCheckBox(IGraphicsContext& g) {
    const int s = mCheckSize;
    const int boxX = mTextPlacement == TextPlacementEnum::TextLeft ? MeasureText() + 5 : 0;
    g.SetForeColor(mCheckOutlineColor);
    g.FillRect(boxX, 0, s, s);
    g.SetForeColor(mTextColor);
    g.DrawRect(boxX, 0, s, s);
    g.SetForeColor(mCheckOutlineColor);
    if (mSelected)
        g.SetForeColor(kSelectedMark);
    else if (mHovered)
        g.SetForeColor(kHoveredMark);
    const int inner = s / 2;
    const double centre = s / 2.0;
    g.FillRect(static_cast<int>(boxX + centre - inner / 2.0), static_cast<int>(centre - inner / 2.0), inner,
               inner);
}

void FlatUICheckBox::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    if (mTextPlacement == TextPlacementEnum::TextLeft) {
        DrawText(g);
        DrawCheckBox(g);
    } else {
        DrawCheckBox(g);
        DrawText(g);
    }
}

bool FlatUICheckBox::Event_MouseDown(const MouseEvent&) {
    SetSelected(!mSelected);
    return true;
}

void FlatUICheckBox::Event_MouseEnter(const MouseEvent&) {
    mHovered = true;
    Invalidate();
}

void FlatUICheckBox::Event_MouseExit() {
    mHovered = false;
    Invalidate();
}
