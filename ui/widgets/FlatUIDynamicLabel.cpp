#include "ui/widgets/FlatUIDynamicLabel.h"

#include "core/types/FontChoice.h"
#include "platform/Clipboard.h"
#include "platform/MenuItem.h"
#include "platform/Numbers.h"
#include "platform/SurfaceHost.h"
#include "ui/widgets/TextEditing.h"

#include <algorithm>
#include <cstdlib>

using Modifier = GlobalDefs::EnumKeyboardModifier;
using namespace TextEditing;

namespace {

constexpr std::int32_t kCopyCode = 3;
constexpr std::int32_t kPasteCode = 22;
constexpr std::int32_t kCutCode = 24;

bool IsChord(const KeyEvent& e, char letter, std::int32_t code) {
    if (e.CharCode() == code)
        return true;
    return e.Has(Modifier::Command) && e.Key.size() == 1 &&
           (e.Key[0] == letter || e.Key[0] == letter - 'a' + 'A');
}

} // namespace

FlatUIDynamicLabel::FlatUIDynamicLabel() = default;

FlatUIDynamicLabel::~FlatUIDynamicLabel() = default;

int FlatUIDynamicLabel::Length() const {
    return CharacterCount(mText);
}

int FlatUIDynamicLabel::SelStart() const {
    return LimitedStart(mText, mSelStart);
}

int FlatUIDynamicLabel::SelLength() const {
    return LimitedLength(mText, mSelStart, mSelLength);
}

std::string FlatUIDynamicLabel::SelText() const {
    return SelectedText(mText, mSelStart, mSelLength);
}

void FlatUIDynamicLabel::SetSelText(const std::string& text) {
    ReplaceSelection(mText, mSelStart, mSelLength, text);
}

void FlatUIDynamicLabel::SelectAll() {
    mSelStart = 0;
    mSelLength = Length();
    Invalidate();
}

int FlatUIDynamicLabel::InsertionPosAtXY(int x, int) const {
    return NearestInsertionPosition(mInsertionPositions, x);
}

void FlatUIDynamicLabel::FocusParent() {
    if (Parent())
        SetHasFocus(false);
}

void FlatUIDynamicLabel::Edited() {
    Invalidate();
    if (mLiveUpdate)
        Event_TextChanged(mText);
}

void FlatUIDynamicLabel::Event_Open() {
    SetConstrainChildren(true);
    SetMouseCursor(platform::MouseCursor::IBeam);
    mCaret.Open([this] { Invalidate(); });
}

void FlatUIDynamicLabel::Event_FocusGained() {
    // The tree raises FocusGained again on every press in a focused label: only the first one
    // records the text, or an edit made before a press to move the caret would never be reported.
    if (mCaret.Gain(mEditable))
        mTextOnFocusGained = mText;
    if (mEditable) {
        mSelStart = static_cast<int>(mInsertionPositions.size()) - 1;
        mDrawBackground = true;
    }
    Invalidate();
    Event_LabelFocusGained();
}

void FlatUIDynamicLabel::Event_FocusLost() {
    mCaret.Lose();
    mDrawBackground = false;
    if (mText != mTextOnFocusGained && !mLiveUpdate)
        Event_TextChanged(mText);
    Invalidate();
}

void FlatUIDynamicLabel::Event_MouseEnter(const MouseEvent&) {
    mDrawBackground = true;
    Invalidate();
}

void FlatUIDynamicLabel::Event_MouseExit() {
    if (HasFocus())
        return;
    mDrawBackground = false;
    Invalidate();
}

bool FlatUIDynamicLabel::Event_MouseDown(const MouseEvent& e) {
    if (!Enabled())
        return false;
    // A press soon after another press or a double click keeps the caret and the selection.
    if (!mCaret.MouseSuppressed()) {
        SetHasFocus(true);
        mSelStart = InsertionPosAtXY(e.X(), e.Y());
        mSelLength = 0;
        mCaret.SuppressMouse(kClickSuppressionMilliseconds);
    }
    Invalidate();
    return true;
}

void FlatUIDynamicLabel::Event_MouseDrag(const MouseEvent& e) {
    if (mCaret.MouseSuppressed())
        return;
    mSelLength = InsertionPosAtXY(e.X(), e.Y()) - SelStart();
    Invalidate();
}

void FlatUIDynamicLabel::Event_DoubleClick(const MouseEvent&) {
    SelectAll();
    mCaret.SuppressMouse(kDoubleClickSuppressionMilliseconds);
}

bool FlatUIDynamicLabel::Event_KeyDown(const KeyEvent& e) {
    namespace Keys = platform::KeyCodes;
    if (!HasFocus() || !Enabled())
        return false;
    const std::int32_t code = e.CharCode();
    if (code == Keys::kEscape) {
        mText = mTextOnFocusGained;
        FocusParent();
        Invalidate();
        return true;
    }
    if (code == Keys::kLeft || code == Keys::kRight) {
        mSelStart = code == Keys::kLeft ? std::max(0, SelStart() - 1) : std::min(Length(), SelStart() + 1);
        mSelLength = 0;
        Invalidate();
        return true;
    }
    if (mEditable && (code == Keys::kBackspace || code == Keys::kDelete)) {
        if (SelLength() == 0 && code == Keys::kBackspace && SelStart() > 0) {
            mSelStart = SelStart() - 1;
            mSelLength = 1;
        } else if (SelLength() == 0 && code == Keys::kDelete) {
            mSelStart = SelStart();
            mSelLength = std::min(1, Length() - SelStart());
        }
        SetSelText("");
        Edited();
        return true;
    }
    if (code == Keys::kReturn || code == '\n') {
        FocusParent();
        return true;
    }
    if (IsChord(e, 'c', kCopyCode)) {
        // A password never reaches the clipboard, by any route.
        if (!mPassword)
            platform::Clipboard().SetText(SelText());
        return true;
    }
    if (IsChord(e, 'v', kPasteCode)) {
        if (mEditable) {
            SetSelText(platform::Clipboard().Text());
            Edited();
        }
        return true;
    }
    if (IsChord(e, 'x', kCutCode)) {
        if (mEditable && !mPassword) {
            platform::Clipboard().SetText(SelText());
            SetSelText("");
            Edited();
        }
        return true;
    }
    if (e.Key.empty() || e.IsTab())
        return false;
    return Type(e);
}

bool FlatUIDynamicLabel::Type(const KeyEvent& e) {
    if (Event_LabelKeyDown(e.Key))
        return true;
    // Keys that type no character (arrows up and down, Home, End, the other control codes) are
    // taken, so the tree does not act on them too, and put nothing in the text.
    const std::int32_t code = e.CharCode();
    if (code < 32 || code == platform::KeyCodes::kDelete)
        return true;
    if (!mEditable || (mLimitText > 0 && Length() - std::abs(SelLength()) >= mLimitText))
        return true;
    if (SelLength() != 0) {
        SetSelText(e.Key);
    } else {
        mText.insert(ByteOffset(mText, SelStart()), e.Key);
        mSelStart = SelStart() + CharacterCount(e.Key);
    }
    Edited();
    return true;
}

bool FlatUIDynamicLabel::Event_ConstructContextualMenu(platform::MenuItem& base, platform::Point) {
    base.Append(std::make_shared<platform::MenuItem>(kCopy));
    base.Append(std::make_shared<platform::MenuItem>(kPaste));
    return true;
}

bool FlatUIDynamicLabel::Event_ContextualMenuAction(const std::shared_ptr<platform::MenuItem>& hitItem) {
    if (!hitItem)
        return false;
    auto& clipboard = platform::Clipboard();
    if (hitItem->Text() == kCopy) {
        SetHasFocus(true);
        if (!mPassword)
            clipboard.SetText(mText);
    } else if (hitItem->Text() == kPaste && clipboard.HasText() && mEditable) {
        // The menu replaces the whole text; a label that is not editable refuses it.
        SetHasFocus(true);
        mText = clipboard.Text();
        if (mLiveUpdate)
            Event_TextChanged(mText);
        SelectAll();
    }
    Invalidate();
    return false;
}

void FlatUIDynamicLabel::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    const int w = Width();
    const int h = Height();
    const bool enabled = Enabled();
    if (mDrawBackground)
        DrawSunkenField(g, mFieldBackColor, enabled, {w, h});
    if (GlobalDefs::FontExists(mTextFont))
        g.SetTextFont(mTextFont);
    g.SetTextSize(mTextSize);

    const std::string measured = mPassword ? Bullets(Length()) : mText;
    const bool cueInstead = mText.empty() && !mCueTextRight;
    const std::string& shown = cueInstead ? mCueText : measured;
    const int textHeight = g.TextHeight();
    const int pad = (h - textHeight) / 2;
    const double shownWidth = g.StringWidth(shown);
    int x = pad;
    if (mAlignment == TextAlignment::Centre)
        x = platform::TruncateToInt32((w - shownWidth) / 2);
    else if (mAlignment != TextAlignment::Left && static_cast<int>(mAlignment) != 1)
        x = platform::TruncateToInt32(w - shownWidth - pad);
    const int baseline = pad + g.TextAscent();
    mInsertionPositions = TextEditing::InsertionPositions(g, x, measured);

    const bool focused = HasFocus();
    if (SelLength() != 0 && focused)
        DrawSelection(g, mInsertionPositions, SelStart(), SelLength(), pad, textHeight);
    g.SetForeColor(cueInstead ? mCueColor : mTextColor);
    g.DrawString(shown, x, baseline);
    if (mCueTextRight) {
        g.SetForeColor(mCueColor);
        g.DrawString(mCueText, platform::TruncateToInt32(w - pad - g.StringWidth(mCueText)), baseline);
    }
    if (focused && enabled && mEditable && mCaret.Shown() && SelLength() == 0) {
        const int barX = mText.empty() ? x : mInsertionPositions[static_cast<std::size_t>(SelStart())];
        g.SetForeColor(0x000000);
        g.DrawLine(barX, pad, barX, pad + textHeight);
    }
}
