#include "ui/widgets/OneLineTextObject.h"

#include "core/types/FontChoice.h"
#include "platform/Clipboard.h"
#include "platform/Numbers.h"
#include "platform/SurfaceHost.h"
#include "ui/widgets/TextEditing.h"

#include <algorithm>

using namespace TextEditing;

OneLineTextObject::~OneLineTextObject() = default;

void OneLineTextObject::SetText(std::string text) {
    if (text == mText)
        return;
    mText = std::move(text);
    Invalidate();
}

int OneLineTextObject::Length() const {
    return CharacterCount(mText);
}

std::string OneLineTextObject::SelText() const {
    return SelectedText(mText, SelStart(), SelLength());
}

void OneLineTextObject::SetSelText(const std::string& text) {
    int start = SelStart();
    int length = SelLength();
    ReplaceSelection(mText, start, length, text);
    SetSelStart(start);
    SetSelLength(length);
}

int OneLineTextObject::InsertionPosAtXY(int x, int) const {
    return NearestInsertionPosition(mInsertionPositions, x);
}

void OneLineTextObject::StepCaret(int step) {
    SetSelStart(std::clamp(SelStart() + step, 0, Length()));
    SetSelLength(0);
    Invalidate();
}

std::string OneLineTextObject::ShownText() const {
    return mPassword ? Bullets(Length()) : mText;
}

bool OneLineTextObject::IsCopyKey(const KeyEvent& e) {
    return e.IsCommandChord('c');
}

bool OneLineTextObject::IsCutKey(const KeyEvent& e) {
    return e.IsCommandChord('x');
}

bool OneLineTextObject::IsPasteKey(const KeyEvent& e) {
    return e.IsCommandChord('v');
}

bool OneLineTextObject::IsSelectAllKey(const KeyEvent& e) {
    return e.IsCommandChord('a');
}

void OneLineTextObject::DeleteAtCaret(bool forward) {
    if (!HasSelection()) {
        const int start = SelStart();
        if (forward) {
            SetSelStart(start);
            SetSelLength(std::min(1, Length() - start));
        } else {
            SetSelStart(std::max(0, start - 1));
            SetSelLength(start - SelStart());
        }
    }
    SetSelText("");
}

void OneLineTextObject::Event_Open() {
    SetConstrainChildren(true);
    SetMouseCursor(platform::MouseCursor::IBeam);
    // A blink repaints the bar's few pixels, not the field (nor what lies over or under it).
    mCaret.Open([this] { mCaretArea ? Invalidate(*mCaretArea) : Invalidate(); },
                [this] { return InActiveWindow(); });
}

bool OneLineTextObject::TakeFocus() {
    const bool first = mCaret.Gain(Editable());
    if (first)
        mTextOnFocusGained = mText;
    // The caret after the text, also in a field given the focus before it was first drawn.
    if (Editable())
        SetSelStart(Length());
    return first;
}

bool OneLineTextObject::Event_MouseDown(const MouseEvent& e) {
    if (!Enabled())
        return false;
    if (!mCaret.MouseSuppressed()) {
        SetHasFocus(true);
        SetSelStart(InsertionPosAtXY(e.X(), e.Y()));
        SetSelLength(0);
        mCaret.SuppressMouse(kClickSuppressionMilliseconds);
    }
    mCaret.Wake();
    Invalidate();
    return true;
}

void OneLineTextObject::Event_MouseDrag(const MouseEvent& e) {
    if (mCaret.MouseSuppressed())
        return;
    SetSelLength(InsertionPosAtXY(e.X(), e.Y()) - SelStart());
    Invalidate();
}

void OneLineTextObject::Event_DoubleClick(const MouseEvent&) {
    SelectAll();
    mCaret.SuppressMouse(kDoubleClickSuppressionMilliseconds);
}

bool OneLineTextObject::Event_ConstructContextualMenu(platform::MenuItem& base, platform::Point) {
    base.Append(std::make_shared<platform::MenuItem>(kCopy));
    base.Append(std::make_shared<platform::MenuItem>(kPaste));
    return true;
}

bool OneLineTextObject::Event_ContextualMenuAction(const std::shared_ptr<platform::MenuItem>& hitItem) {
    if (!hitItem)
        return false;
    auto& clipboard = platform::Clipboard();
    if (hitItem->Text() == kCopy) {
        SetHasFocus(true);
        if (!mPassword)
            clipboard.SetText(mText);
    } else if (hitItem->Text() == kPaste && clipboard.HasText() && Editable()) {
        SetHasFocus(true);
        PasteWhole(clipboard.Text());
        SelectAll();
    }
    Invalidate();
    return false;
}

void OneLineTextObject::PaintText(IGraphicsContext& g) {
    const int w = Width();
    if (GlobalDefs::FontExists(TextFont()))
        g.SetTextFont(TextFont());
    g.SetTextSize(TextSize());

    const std::string measured = ShownText();
    const bool cueInstead = mText.empty() && !mCueTextRight;
    const std::string& shown = cueInstead ? mCueText : measured;
    const int textHeight = g.TextHeight();
    const int ascent = g.TextAscent();
    GraphicsState style = g.State();
    style.foreColor = {};
    style.penSize = {};
    style.transparency = {};
    Measured now{shown, measured, std::move(style), textHeight, ascent};
    if (mMeasured != now) {
        mShownWidth = g.StringWidth(shown);
        mPositionsFromStart = TextEditing::InsertionPositions(g, 0, measured);
        mMeasured = std::move(now);
    }
    // The same inset serves above the text and beside it.
    const int inset = (Height() - textHeight) / 2;
    int x = inset;
    if (Alignment() == TextAlignment::Centre)
        x = platform::TruncateToInt32((w - mShownWidth) / 2);
    else if (Alignment() != TextAlignment::Left && static_cast<int>(Alignment()) != 1)
        x = platform::TruncateToInt32(w - mShownWidth - inset);
    const int baseline = inset + ascent;
    mInsertionPositions.resize(mPositionsFromStart.size());
    std::transform(mPositionsFromStart.begin(), mPositionsFromStart.end(), mInsertionPositions.begin(),
                   [x](int position) { return position + x; });

    const bool focused = HasFocus();
    if (HasSelection() && focused)
        DrawSelection(g, mInsertionPositions, SelStart(), SelLength(), inset, textHeight);
    g.SetForeColor(cueInstead ? mCueColor : TextColor());
    g.DrawString(shown, x, baseline);
    if (mCueTextRight) {
        g.SetForeColor(mCueColor);
        g.DrawString(mCueText, platform::TruncateToInt32(w - inset - g.StringWidth(mCueText)), baseline);
    }
    if (focused && Enabled() && Editable() && !HasSelection()) {
        const int barX = mText.empty() ? x : mInsertionPositions[static_cast<std::size_t>(SelStart())];
        mCaretArea = platform::Rect{barX - 1, inset - 1, 3, textHeight + 2};
        if (mCaret.Shown()) {
            g.SetForeColor(0x000000);
            g.DrawLine(barX, inset, barX, inset + textHeight);
        }
    }
}
