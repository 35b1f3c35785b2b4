#include "ui/widgets/FlatUITextField.h"

#include "ui/widgets/TextEditing.h"

#include "core/types/FontChoice.h"
#include "platform/Clipboard.h"
#include "platform/Numbers.h"
#include "platform/SurfaceHost.h"

#include <algorithm>
#include <cstdlib>

using Modifier = GlobalDefs::EnumKeyboardModifier;
using namespace TextEditing;

namespace {

constexpr char kCopyCode = 3;
constexpr char kPasteCode = 22;
constexpr char kCutCode = 24;

bool IsLetterChord(const KeyEvent& e, char letter) {
    return e.Has(Modifier::Command) && e.Key.size() == 1 &&
           (e.Key[0] == letter || e.Key[0] == letter - 'a' + 'A');
}

} // namespace

FlatUITextField::FlatUITextField(bool useV7Style) : mUseV7Style(useV7Style) {}

FlatUITextField::~FlatUITextField() = default;

void FlatUITextField::SetText(std::string text) {
    mText = std::move(text);
}

int FlatUITextField::Length() const {
    return CharacterCount(mText);
}

int FlatUITextField::SelStart() const {
    return LimitedStart(mText, mSelStart);
}

int FlatUITextField::SelLength() const {
    return LimitedLength(mText, mSelStart, mSelLength);
}

std::string FlatUITextField::SelText() const {
    return SelectedText(mText, mSelStart, mSelLength);
}

void FlatUITextField::SetSelText(const std::string& text) {
    ReplaceSelection(mText, mSelStart, mSelLength, text);
}

void FlatUITextField::SelectAll() {
    mSelStart = 0;
    mSelLength = Length();
    Invalidate();
}

int FlatUITextField::InsertionPosAtXY(int x, int) const {
    return NearestInsertionPosition(mInsertionPositions, x);
}

void FlatUITextField::InsertLimited(const std::string& text) {
    std::string inserted = text;
    if (mLimitText > 0) {
        const int room = mLimitText - (Length() - std::abs(SelLength()));
        if (room <= 0)
            return;
        inserted = Prefix(text, room);
    }
    SetSelText(inserted);
}

void FlatUITextField::ReportEdit(const std::string& before) {
    Invalidate();
    if (mLiveUpdate && mText != before)
        Event_TextChanged(mText);
}

void FlatUITextField::ReportEndOfEditing() {
    if (mLiveUpdate || mText == mTextOnFocusGained)
        return;
    // The change is now reported: a later Return or focus loss reports only a further change.
    mTextOnFocusGained = mText;
    Event_TextChanged(mText);
}

void FlatUITextField::Event_Open() {
    SetConstrainChildren(true);
    SetMouseCursor(platform::MouseCursor::IBeam);
    mCaret.Open([this] { Invalidate(); });
}

void FlatUITextField::Event_FocusGained() {
    // Setting the focus again while focused (every click in the field does) keeps the baseline.
    if (mCaret.Gain(mEditable))
        mTextOnFocusGained = mText;
    if (mEditable)
        mSelStart = static_cast<int>(mInsertionPositions.size()) - 1;
    Invalidate();
    Event_FieldFocusGained();
}

void FlatUITextField::Event_FocusLost() {
    mCaret.Lose();
    ReportEndOfEditing();
    Invalidate();
}

bool FlatUITextField::Event_MouseDown(const MouseEvent& e) {
    if (!Enabled())
        return false;
    if (!mCaret.MouseSuppressed()) {
        SetHasFocus(true);
        mSelStart = InsertionPosAtXY(e.X(), e.Y());
        mSelLength = 0;
        mCaret.SuppressMouse(kClickSuppressionMilliseconds);
    }
    return true;
}

void FlatUITextField::Event_MouseDrag(const MouseEvent& e) {
    if (mCaret.MouseSuppressed())
        return;
    mSelLength = InsertionPosAtXY(e.X(), e.Y()) - SelStart();
    Invalidate();
}

void FlatUITextField::Event_DoubleClick(const MouseEvent&) {
    SelectAll();
    mCaret.SuppressMouse(kDoubleClickSuppressionMilliseconds);
}

bool FlatUITextField::Event_KeyDown(const KeyEvent& e) {
    if (!HasFocus() || !Enabled())
        return false;
    return HandleKey(e);
}

bool FlatUITextField::HandleKey(const KeyEvent& e) {
    namespace Keys = platform::KeyCodes;
    const std::int32_t code = e.CharCode();
    const std::string before = mText;
    switch (code) {
    case Keys::kLeft:
        mSelStart = std::max(0, SelStart() - 1);
        mSelLength = 0;
        Invalidate();
        return true;
    case Keys::kRight:
        mSelStart = std::min(Length(), SelStart() + 1);
        mSelLength = 0;
        Invalidate();
        return true;
    case Keys::kUp:
    case Keys::kDown:
        return false;
    case Keys::kReturn:
    case '\n':
        ReportEndOfEditing();
        Event_FieldKeyDown(e.Key);
        return true;
    default:
        break;
    }
    if (mEditable && (code == Keys::kBackspace || code == Keys::kDelete)) {
        if (HasSelection()) {
            SetSelText("");
        } else if (code == Keys::kBackspace && SelStart() > 0) {
            mSelStart = SelStart() - 1;
            mSelLength = 1;
            SetSelText("");
        } else if (code == Keys::kDelete && SelStart() < Length()) {
            mSelStart = SelStart();
            mSelLength = 1;
            SetSelText("");
        }
        ReportEdit(before);
        return true;
    }
    const bool copy = IsLetterChord(e, 'c') || code == kCopyCode;
    const bool cut = IsLetterChord(e, 'x') || code == kCutCode;
    const bool paste = IsLetterChord(e, 'v') || code == kPasteCode;
    if (copy || cut) {
        // A password never reaches the clipboard, by any route.
        if (mPassword)
            return true;
        platform::Clipboard().SetText(SelText());
        if (cut && mEditable) {
            SetSelText("");
            ReportEdit(before);
        }
        return true;
    }
    if (paste) {
        if (mEditable) {
            InsertLimited(platform::Clipboard().Text());
            ReportEdit(before);
        }
        return true;
    }
    if (e.Key.empty() || e.IsTab())
        return false;
    // Only printable text is typed; chords and keys that type no character are left to others.
    if (code < 32 || code == Keys::kDelete || e.Has(Modifier::Command) || e.Has(Modifier::Control))
        return false;
    if (Event_FieldKeyDown(e.Key) || !mEditable)
        return true;
    InsertLimited(e.Key);
    ReportEdit(before);
    return true;
}

bool FlatUITextField::Event_ConstructContextualMenu(platform::MenuItem& base, platform::Point) {
    base.Append(std::make_shared<platform::MenuItem>(kCopy));
    base.Append(std::make_shared<platform::MenuItem>(kPaste));
    return true;
}

bool FlatUITextField::Event_ContextualMenuAction(const std::shared_ptr<platform::MenuItem>& hitItem) {
    if (!hitItem)
        return false;
    auto& clipboard = platform::Clipboard();
    if (hitItem->Text() == kCopy) {
        SetHasFocus(true);
        if (!mPassword)
            clipboard.SetText(mText);
    } else if (hitItem->Text() == kPaste && clipboard.HasText() && mEditable) {
        SetHasFocus(true);
        const std::string before = mText;
        std::string pasted = clipboard.Text();
        if (mLimitText > 0)
            pasted = Prefix(pasted, mLimitText);
        mText = std::move(pasted);
        ReportEdit(before);
        SelectAll();
    }
    Invalidate();
    return false;
}

std::string FlatUITextField::ShownText() const {
    return mPassword ? Bullets(Length()) : mText;
}

void FlatUITextField::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    const int w = Width();
    const int h = Height();
    const bool enabled = Enabled();
    g.SetTextUnit(FontUnits::Pixel);
    if (mDrawBackground && mUseV7Style) {
        g.SetForeColor(enabled ? mFieldBackColor : kDisabledBackColor);
        g.FillRect(0, 0, w, h);
        g.SetPenSize(2);
        g.SetForeColor(kV7BorderColor);
        g.DrawRect(0, 0, w, h);
    } else if (mDrawBackground) {
        DrawSunkenField(g, mFieldBackColor, enabled, {w, h});
    }
    if (GlobalDefs::FontExists(mTextFont))
        g.SetTextFont(mTextFont);
    g.SetTextSize(mTextSize);

    const std::string measured = ShownText();
    std::string shown = measured;
    platform::Colour colour = mTextColor;
    if (mText.empty() && !mCueTextRight) {
        shown = mCueText;
        colour = mCueColor;
    }
    const int textHeight = g.TextHeight();
    const int inset = (h - textHeight) / 2;
    const auto widthOf = [&g](const std::string& text) {
        return platform::TruncateToInt32(g.StringWidth(text));
    };
    int x = inset;
    if (mAlignment == TextAlignment::Centre)
        x = (w - widthOf(shown)) / 2;
    else if (mAlignment != TextAlignment::Left && static_cast<int>(mAlignment) != 1)
        x = w - widthOf(shown) - inset;
    const int baseline = inset + g.TextAscent();

    mInsertionPositions = TextEditing::InsertionPositions(g, x, measured);

    const bool focused = HasFocus();
    if (SelLength() != 0 && focused)
        DrawSelection(g, mInsertionPositions, SelStart(), SelLength(), inset, textHeight);
    g.SetForeColor(colour);
    g.DrawString(shown, x, baseline);
    if (mCueTextRight) {
        g.SetForeColor(mCueColor);
        g.DrawString(mCueText, w - inset - widthOf(mCueText), baseline);
    }
    if (focused && enabled && mEditable && mCaret.Shown() && SelLength() == 0) {
        const int barX = mText.empty() ? x : mInsertionPositions[SelStart()];
        g.SetForeColor(0x000000);
        g.DrawLine(barX, inset, barX, inset + textHeight);
    }
}
