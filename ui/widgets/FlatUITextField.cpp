#include "ui/widgets/FlatUITextField.h"

#include "core/math/Math.h"
#include "core/types/FontChoice.h"
#include "platform/Clipboard.h"
#include "platform/Numbers.h"
#include "platform/SurfaceHost.h"

#include <algorithm>
#include <cstdlib>

using Modifier = GlobalDefs::EnumKeyboardModifier;

namespace {

constexpr const char* kBullet = "\xE2\x80\xA2";
constexpr char kCopyCode = 3;
constexpr char kPasteCode = 22;
constexpr char kCutCode = 24;

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

int CharacterCount(const std::string& text) {
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

// The byte offset of the character at `index` (the end for an index at or past it).
std::size_t ByteOffset(const std::string& text, int index) {
    std::size_t offset = 0;
    for (int i = 0; i < index && offset < text.size(); ++i)
        do
            ++offset;
        while (offset < text.size() && IsContinuationByte(text[offset]));
    return offset;
}

std::string Characters(const std::string& text, int start, int count) {
    const std::size_t from = ByteOffset(text, start);
    return text.substr(from, ByteOffset(text, start + count) - from);
}

// The first `count` characters of the text.
std::string Prefix(const std::string& text, int count) {
    return text.substr(0, ByteOffset(text, count));
}

bool IsLetterChord(const KeyEvent& e, char letter) {
    return e.Has(Modifier::Command) && e.Key.size() == 1 &&
           (e.Key[0] == letter || e.Key[0] == letter - 'a' + 'A');
}

platform::Colour Multiply(platform::Colour a, platform::Colour b) {
    return Math::MultiplyColor(Color(a), Color(b)).value;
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
    return std::clamp(mSelStart, 0, Length());
}

int FlatUITextField::SelLength() const {
    const int start = SelStart();
    return std::clamp(mSelLength, -start, Length() - start);
}

std::string FlatUITextField::SelText() const {
    const int length = SelLength();
    return length < 0 ? Characters(mText, SelStart() + length, -length)
                      : Characters(mText, SelStart(), length);
}

void FlatUITextField::SetSelText(const std::string& text) {
    if (SelLength() < 0) {
        const int start = SelStart() + SelLength();
        mSelLength = -SelLength();
        mSelStart = start;
    }
    const int start = SelStart();
    const int end = start + SelLength();
    mText = Prefix(mText, start) + text + mText.substr(ByteOffset(mText, end));
    mSelLength = 0;
    mSelStart = start + CharacterCount(text);
}

void FlatUITextField::SelectAll() {
    mSelStart = 0;
    mSelLength = Length();
    Invalidate();
}

int FlatUITextField::InsertionPosAtXY(int x, int) const {
    const int last = static_cast<int>(mInsertionPositions.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        if (mInsertionPositions[i] < x)
            continue;
        if (i == 0)
            return 0;
        return std::abs(mInsertionPositions[i] - x) < std::abs(mInsertionPositions[i - 1] - x) ? i : i - 1;
    }
    return last;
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
    if (!mPassword)
        return mText;
    std::string bullets;
    for (int i = Length(); i > 0; --i)
        bullets += kBullet;
    return bullets;
}

void FlatUITextField::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    const int w = Width();
    const int h = Height();
    const bool enabled = Enabled();
    g.SetTextUnit(FontUnits::Pixel);
    if (mDrawBackground) {
        const platform::Colour fill = enabled ? mFieldBackColor : kDisabledBackColor;
        g.SetForeColor(fill);
        g.FillRect(0, 0, w, h);
        if (mUseV7Style) {
            g.SetPenSize(2);
            g.SetForeColor(kV7BorderColor);
            g.DrawRect(0, 0, w, h);
        } else {
            g.SetPenSize(1);
            g.SetForeColor(Multiply(fill, 0x808080));
            g.DrawRect(0, 0, w, h);
            g.SetForeColor(Multiply(fill, 0x585858));
            g.DrawLine(0, 0, w, 0);
            g.SetForeColor(Multiply(fill, 0xC0C0C0));
            g.DrawLine(1, 1, w - 2, 1);
            if (enabled) {
                g.SetForeColor(Multiply(fill, 0xE8E8E8));
                g.DrawLine(1, 2, w - 2, 2);
            }
        }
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

    mInsertionPositions.assign(1, x);
    for (int i = 1, length = Length(); i <= length; ++i)
        mInsertionPositions.push_back(x + widthOf(Prefix(measured, i)));

    const bool focused = HasFocus();
    if (SelLength() != 0 && focused) {
        const int last = static_cast<int>(mInsertionPositions.size()) - 1;
        const int a = mInsertionPositions[std::clamp(SelStart(), 0, last)];
        const int b = mInsertionPositions[std::clamp(SelStart() + SelLength(), 0, last)];
        g.SetForeColor(kSelectionColor);
        g.FillRect(std::min(a, b), inset, std::abs(b - a), textHeight);
    }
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
