#include "ui/widgets/FlatUIMultiLineTextField.h"

#include "core/types/FontChoice.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/Numbers.h"
#include "platform/SurfaceHost.h"
#include "platform/Timer.h"
#include "ui/widgets/FlatUIScrollbar.h"
#include "ui/widgets/TextEditing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr char32_t kMarker = FlatUIMultiLineTextField::kLineBreakMarker;
constexpr char32_t kReplacement = 0xFFFD;
constexpr const char* kTabShownAs = "    ";

// Malformed UTF-8 becomes U+FFFD, one for each byte that starts no valid sequence.
std::u32string Decode(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        char32_t code = lead;
        if (lead >= 0xF0 && lead < 0xF8) {
            extra = 3;
            code = lead & 0x07;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            extra = 2;
            code = lead & 0x0F;
        } else if (lead >= 0xC0 && lead < 0xE0) {
            extra = 1;
            code = lead & 0x1F;
        } else if (lead >= 0x80) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        bool valid = i + extra < text.size();
        for (std::size_t k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(valid ? code : kReplacement);
        i += valid ? extra + 1 : 1;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

std::string Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text)
        AppendUtf8(out, c);
    return out;
}

// The inside form of a text from outside: every CR, LF or CRLF is one marker, since texts come
// from files and other programs with any of the three.
std::u32string InputForm(const std::string& text) {
    const std::u32string decoded = Decode(text);
    std::u32string out;
    out.reserve(decoded.size());
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        const char32_t c = decoded[i];
        if (c == U'\r' || c == U'\n') {
            out.push_back(kMarker);
            if (c == U'\r' && i + 1 < decoded.size() && decoded[i + 1] == U'\n')
                ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string OutputForm(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text) {
        if (c == kMarker)
            out += FlatUIMultiLineTextField::kNewLine;
        else
            AppendUtf8(out, c);
    }
    return out;
}

// What is drawn and measured of a line: markers take no room, tabs that of four spaces.
std::string DisplayForm(std::u32string_view line) {
    std::string out;
    out.reserve(line.size());
    for (const char32_t c : line) {
        if (c == U'\t')
            out += kTabShownAs;
        else if (c != kMarker)
            AppendUtf8(out, c);
    }
    return out;
}

double WidthOf(IGraphicsContext& g, std::u32string_view line) {
    return g.StringWidth(DisplayForm(line));
}

double NowSeconds() {
    return static_cast<double>(platform::Clock().Microseconds()) / 1e6;
}

} // namespace

FlatUIMultiLineTextField::FlatUIMultiLineTextField() {
    // Unlike the one-line entries, the field draws at the context's text size on its sunken
    // background until told otherwise.
    SetTextSize(0);
    SetDrawBackground(true);
}

FlatUIMultiLineTextField::~FlatUIMultiLineTextField() = default;

// --- Text, caret and selection ----------------------------------------------------------------

std::string FlatUIMultiLineTextField::Text() const {
    return OutputForm(mText);
}

void FlatUIMultiLineTextField::SetText(const std::string& text) {
    mUndoStack.clear();
    mText = InputForm(text);
    RaiseTextUpdatedEvent();
}

std::string FlatUIMultiLineTextField::TextOnFocusGained() const {
    return OutputForm(mTextOnFocusGained);
}

void FlatUIMultiLineTextField::SetTextOnFocusGained(const std::string& text) {
    mTextOnFocusGained = InputForm(text);
}

std::string FlatUIMultiLineTextField::SelText() const {
    const int length = SelLength();
    if (length == 0)
        return Text();
    return OutputForm(std::u32string_view(mText).substr(SelectionFrom(), std::abs(length)));
}

void FlatUIMultiLineTextField::SetSelText(const std::string& text) {
    ReplaceSelection(Decode(text));
}

void FlatUIMultiLineTextField::ReplaceSelection(const std::u32string& text) {
    const int start = SelectionFrom();
    mText.replace(start, std::abs(SelLength()), text);
    SetSelLength(0);
    SetSelStart(start + static_cast<int>(text.size()));
}

int FlatUIMultiLineTextField::InsertionPosAtXY(int x, int y) const {
    int best = -1;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < static_cast<int>(mInsertionPositions.size()); ++i) {
        const DoublePoint& p = mInsertionPositions[i];
        const int distance =
            platform::TruncateToInt32(std::abs(p.X - x) + std::abs(p.Y - (y + mScrollOffset)));
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

int FlatUIMultiLineTextField::InsertionPosAtXY(int x, int y, int limitY, int direction) const {
    if (direction != 0 && direction != 1)
        return InsertionPosAtXY(x, y);
    int best = -1;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < static_cast<int>(mInsertionPositions.size()); ++i) {
        const DoublePoint& p = mInsertionPositions[i];
        if (direction == 0 ? p.Y <= limitY : p.Y >= limitY)
            continue;
        const int distance = platform::TruncateToInt32(std::abs(p.X - x) + std::abs(p.Y - y));
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

const DoublePoint& FlatUIMultiLineTextField::PositionAt(int index) const {
    const int last = static_cast<int>(mInsertionPositions.size()) - 1;
    return mInsertionPositions[std::clamp(index, 0, last)];
}

// --- Layout -----------------------------------------------------------------------------------

void FlatUIMultiLineTextField::PrepareText(IGraphicsContext& g) {
    if (GlobalDefs::FontExists(TextFont()))
        g.SetTextFont(TextFont());
    g.SetTextSize(TextSize());
    g.SetForeColor(TextColor());
    mLineHeight = g.TextHeight();
}

DoublePoint FlatUIMultiLineTextField::GetInsertionPointAtAlignment(IGraphicsContext& g) const {
    return {LineStartX(g, {}), static_cast<double>(mLineHeight)};
}

// Each line is placed by its own width, so centred and right-aligned texts of several lines line
// up as they should.
double FlatUIMultiLineTextField::LineStartX(IGraphicsContext& g, const std::u32string& line) const {
    switch (static_cast<int>(Alignment())) {
    case 0:
    case 1:
        return kTextMargin;
    case 2:
        return (Width() - WidthOf(g, line)) / 2;
    default:
        return Width() - WidthOf(g, line);
    }
}

// A line that overflows breaks after its last space or tab (which stays at the end of the upper
// line), a word longer than the wrap width just before the character that overflowed. A marker
// ends its line and starts the next, so the lines put together are always the text.
std::vector<std::u32string> FlatUIMultiLineTextField::ParseLines(const std::u32string& text,
                                                                 IGraphicsContext& g) const {
    const double wrapWidth = g.Width() - kScrollBarWidth - kWrapMargin;
    std::vector<std::u32string> lines;
    std::size_t lineStart = 0;
    std::size_t afterLastSpace = 0; // index after the last space seen, 0 for none
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U' ' || c == U'\t')
            afterLastSpace = i + 1;
        if (c == kMarker) {
            lines.push_back(text.substr(lineStart, i - lineStart));
            lineStart = i;
            continue;
        }
        const std::u32string_view current = std::u32string_view(text).substr(lineStart, i + 1 - lineStart);
        if (WidthOf(g, current) < wrapWidth)
            continue;
        if (afterLastSpace > lineStart) {
            lines.push_back(text.substr(lineStart, afterLastSpace - lineStart));
            lineStart = afterLastSpace;
        } else {
            lines.push_back(text.substr(lineStart, i - lineStart));
            lineStart = i;
        }
    }
    if (lineStart < text.size())
        lines.push_back(text.substr(lineStart));
    return lines;
}

// Place k lies in front of character k + 1; the place in front of the first character of a
// wrapped line is the end of the line above, and only a line that starts with a marker has a
// place at its start.
void FlatUIMultiLineTextField::CaptureInsertionPositions(IGraphicsContext& g, const DoublePoint& start,
                                                         const std::vector<std::u32string>& lines) {
    mInsertionPositions.clear();
    if (lines.empty()) {
        mInsertionPositions.push_back(start);
        return;
    }
    mInsertionPositions.push_back({LineStartX(g, lines.front()), start.Y});
    double y = start.Y;
    for (const std::u32string& line : lines) {
        const double x = LineStartX(g, line);
        for (std::size_t j = 1; j <= line.size(); ++j) {
            if (line[j - 1] == kMarker)
                mInsertionPositions.push_back({x, y});
            else
                mInsertionPositions.push_back({x + WidthOf(g, std::u32string_view(line).substr(0, j)), y});
        }
        y += mLineHeight;
    }
}

// --- Painting ---------------------------------------------------------------------------------

void FlatUIMultiLineTextField::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    DrawBackgroundAndFrame(g);
    PrepareText(g);
    const DoublePoint start = GetInsertionPointAtAlignment(g);
    const auto lines = ParseLines(mText, g);
    CaptureInsertionPositions(g, start, lines);
    mLineCount = static_cast<int>(lines.size());
    mTextHeight = mLineCount * mLineHeight;
    UpdateScrollBar(g);
    DrawSelection(g);
    PrepareText(g);
    DrawText(g, lines);
    DrawInsertionBar(g, start);
}

void FlatUIMultiLineTextField::DrawBackgroundAndFrame(IGraphicsContext& g) {
    if (!DrawBackground())
        return;
    const int w = Width();
    const int h = Height();
    const bool enabled = Enabled();
    g.SetForeColor(enabled ? FieldBackColor() : kDisabledBackColor);
    g.FillRect(0, 0, w, h);
    g.SetPenSize(1);
    g.SetForeColor(0x808080);
    g.DrawRect(0, 0, w, h);
    g.SetForeColor(0x585858);
    g.DrawLine(0, 0, w, 0);
    g.SetForeColor(0xC0C0C0);
    g.DrawLine(1, 1, w - 2, 1);
    if (enabled) {
        g.SetForeColor(0xE8E8E8);
        g.DrawLine(1, 2, w - 2, 2);
    }
}

void FlatUIMultiLineTextField::UpdateScrollBar(IGraphicsContext& g) {
    if (!mVerticalScrollBar) {
        mScrollOffset = 0;
        return;
    }
    if (mTextHeight < g.Height()) {
        mVerticalScrollBar->SetVisible(false);
    } else {
        mVerticalScrollBar->SetLeft(g.Width() - kScrollBarWidth);
        mVerticalScrollBar->SetHeight(g.Height());
        mVerticalScrollBar->SetMaximum(mTextHeight - g.Height());
        mVerticalScrollBar->SetPageSize(g.Height());
        mVerticalScrollBar->SetVisible(true);
    }
    mScrollOffset = mVerticalScrollBar->Visible() ? mVerticalScrollValue : 0;
}

void FlatUIMultiLineTextField::DrawSelection(IGraphicsContext& g) {
    if (SelLength() == 0 || !HasFocus() || mInsertionPositions.empty())
        return;
    g.SetForeColor(kSelectionColor);
    const int right = g.Width() - kScrollBarWidth;
    const int from = std::min(SelStart(), SelStart() + SelLength());
    const int to = std::max(SelStart(), SelStart() + SelLength());
    const int ax = platform::TruncateToInt32(PositionAt(from).X);
    const int bx = platform::TruncateToInt32(PositionAt(to).X);
    const int ya = platform::TruncateToInt32(PositionAt(from).Y - mScrollOffset);
    const int yb = platform::TruncateToInt32(PositionAt(to).Y - mScrollOffset);
    const int ascent = g.TextAscent();
    if (ya == yb) {
        g.FillRect(ax, ya - ascent, bx - ax, mLineHeight);
        return;
    }
    g.FillRect(ax, ya - ascent, right - ax, mLineHeight);
    const int between = mLineHeight > 0 ? std::abs(yb - ya) / mLineHeight + 1 - 2 : 0;
    if (between > 0)
        g.FillRect(kTextMargin, ya, right - kTextMargin, between * mLineHeight);
    g.FillRect(kTextMargin, yb - mLineHeight, bx - kTextMargin, mLineHeight);
}

void FlatUIMultiLineTextField::DrawText(IGraphicsContext& g, const std::vector<std::u32string>& lines) {
    double baseline = mLineHeight - mScrollOffset;
    for (const std::u32string& line : lines) {
        g.DrawString(DisplayForm(line), platform::TruncateToInt32(LineStartX(g, line)),
                     platform::TruncateToInt32(baseline), 0, false);
        baseline += mLineHeight;
    }
}

void FlatUIMultiLineTextField::DrawInsertionBar(IGraphicsContext& g, const DoublePoint& start) {
    if (mInsertionPositions.empty() || !Editable() || !HasFocus() || !Enabled() || SelLength() != 0)
        return;
    DoublePoint p = start;
    if (!mText.empty()) {
        p = PositionAt(SelStart());
        p.Y -= mScrollOffset;
    }
    const int x = platform::TruncateToInt32(p.X);
    const int y = platform::TruncateToInt32(p.Y);
    const int top = y - g.TextAscent();
    mCaretArea = TextEditing::InsertionBarPixels(x, top, y);
    if (mCaret.Shown())
        TextEditing::DrawInsertionBar(g, x, top, y);
}

// --- Scrolling --------------------------------------------------------------------------------

void FlatUIMultiLineTextField::SetVerticalScrollValue(int value) {
    if (mLineHeight <= 0) {
        mVerticalScrollValue = value;
        return;
    }
    mVerticalScrollValue =
        static_cast<int>(std::ceil(static_cast<double>(value) / mLineHeight)) * mLineHeight;
}

void FlatUIMultiLineTextField::ScrollToSelection() {
    if (mInsertionPositions.empty() || !mVerticalScrollBar)
        return;
    const DoublePoint& p = PositionAt(SelStart());
    if (p.Y <= mScrollOffset || p.Y >= mScrollOffset + mVerticalScrollBar->PageSize())
        mVerticalScrollBar->SetValue(platform::TruncateToInt32(p.Y - mLineHeight));
}

// Keeps the line under the pointer at the bottom of the view once a drag has lasted a second. The
// steps are paced by a timer, never by holding the main thread, so the interface keeps drawing
// while it scrolls.
void FlatUIMultiLineTextField::DragScroll(int position) {
    if (NowSeconds() - mTimeMouseDown <= kDragScrollDelaySeconds || !mVerticalScrollBar ||
        !mVerticalScrollBar->Visible() || mLineHeight <= 0)
        return;
    const int bottom = platform::TruncateToInt32(PositionAt(position).Y - mVerticalScrollBar->PageSize());
    const int target = static_cast<int>(std::ceil(static_cast<double>(bottom) / mLineHeight)) * mLineHeight;
    if (target == mScrollOffset)
        return;
    mDragScrollTarget = target;
    if (mDragScrollTimer && !mDragScrollTimer->IsRunning())
        mDragScrollTimer->SetMode(platform::Timer::Mode::Single);
}

// A notch scrolls a line either way; the bar's value moves from the scroll in use, which is
// always whole lines, so turning back returns to where the text was.
bool FlatUIMultiLineTextField::Event_MouseWheel(const WheelEvent& e) {
    if (mVerticalScrollBar && mVerticalScrollBar->Visible())
        mVerticalScrollBar->SetValue(mScrollOffset + e.DeltaY * mLineHeight);
    return false;
}

// --- Lifecycle and focus ----------------------------------------------------------------------

void FlatUIMultiLineTextField::Event_Open() {
    SetConstrainChildren(true);
    SetMouseCursor(platform::MouseCursor::IBeam);
    // A blink repaints the bar's few pixels, not the field.
    mCaret.Open([this] { mCaretArea ? Invalidate(*mCaretArea) : Invalidate(); },
                [this] { return InActiveWindow(); });
    if (!mDragScrollTimer) {
        mDragScrollTimer = std::make_unique<platform::Timer>();
        mDragScrollTimer->SetPeriod(kDragScrollMilliseconds);
        mDragScrollTimer->SetAction([this] {
            if (mVerticalScrollBar)
                mVerticalScrollBar->SetValue(mDragScrollTarget);
        });
    }
    if (!mVerticalScrollBar) {
        mVerticalScrollBar = std::make_shared<FlatUIScrollbar>();
        mVerticalScrollBar->Reposition({0, 1, kScrollBarWidth, Height() - 2});
        mVerticalScrollBar->SetVisible(false);
        const std::weak_ptr<FlatUIObject> weakSelf = shared_from_this();
        mVerticalScrollBar->ValueChanged().Add([weakSelf](FlatUIScrollbar&, int value) {
            if (const auto self = std::static_pointer_cast<FlatUIMultiLineTextField>(weakSelf.lock())) {
                self->SetVerticalScrollValue(value);
                self->Invalidate();
            }
        });
    }
    AddChild(mVerticalScrollBar);
}

void FlatUIMultiLineTextField::Event_FocusGained() {
    // Setting the focus again while focused (every click in the field does) keeps the baseline,
    // so a change typed before the click is still reported when the focus leaves.
    if (mCaret.Gain(Editable()))
        mTextOnFocusGained = mText;
    SetSelStart(static_cast<int>(mInsertionPositions.size()) - 1);
    Invalidate();
}

void FlatUIMultiLineTextField::Event_FocusLost() {
    mCaret.Lose();
    if (mText != mTextOnFocusGained && !LiveUpdate())
        Event_TextChanged(Text());
    Invalidate();
}

// --- Mouse ------------------------------------------------------------------------------------

bool FlatUIMultiLineTextField::Event_MouseDown(const MouseEvent& e) {
    if (!Enabled())
        return false;
    mTimeMouseDown = NowSeconds();
    if (!mCaret.MouseSuppressed()) {
        SetHasFocus(true);
        SetSelStart(InsertionPosAtXY(e.X(), e.Y()));
        SetSelLength(0);
        mCaret.SuppressMouse(kClickSuppressionMilliseconds);
    }
    mCaret.Wake();
    return Editable();
}

void FlatUIMultiLineTextField::Event_MouseDrag(const MouseEvent& e) {
    if (mInsertionPositions.empty() || mCaret.MouseSuppressed())
        return;
    const int position = InsertionPosAtXY(e.X(), e.Y());
    SetSelLength(position - SelStart());
    DragScroll(position);
    Invalidate();
}

void FlatUIMultiLineTextField::Event_DoubleClick(const MouseEvent&) {
    SelectAll();
    mCaret.SuppressMouse(kDoubleClickSuppressionMilliseconds);
}

// --- Context menu -----------------------------------------------------------------------------

bool FlatUIMultiLineTextField::Event_ConstructContextualMenu(platform::MenuItem& base, platform::Point) {
    base.Append(std::make_shared<platform::MenuItem>(kCopy));
    if (Editable()) {
        base.Append(std::make_shared<platform::MenuItem>(kCut));
        base.Append(std::make_shared<platform::MenuItem>(kPaste));
    }
    return true;
}

bool FlatUIMultiLineTextField::Event_ContextualMenuAction(
    const std::shared_ptr<platform::MenuItem>& hitItem) {
    if (hitItem) {
        if (hitItem->Text() == kCopy)
            Copy();
        else if (hitItem->Text() == kPaste)
            Paste();
        else if (hitItem->Text() == kCut)
            Cut();
    }
    Invalidate();
    return false;
}

// --- Keys and editing -------------------------------------------------------------------------

KeyboardFocus FlatUIMultiLineTextField::FocusKind() const {
    return Editable() ? KeyboardFocus::Entry : KeyboardFocus::None;
}

bool FlatUIMultiLineTextField::Event_KeyDown(const KeyEvent& e) {
    if (!HasFocus() || !Enabled() || !Editable())
        return false;
    mCaret.Wake();
    return HandleKey(e);
}

bool FlatUIMultiLineTextField::HandleKey(const KeyEvent& e) {
    namespace Keys = platform::KeyCodes;
    const auto code = static_cast<char32_t>(e.Named());
    switch (code) {
    case Keys::kLeft:
        MoveLeft();
        return true;
    case Keys::kRight:
        MoveRight();
        return true;
    case Keys::kUp:
        MoveUp();
        return true;
    case Keys::kDown:
        MoveDown();
        return true;
    case Keys::kBackspace:
        Backspace();
        return true;
    case Keys::kDelete:
        Delete();
        return true;
    case Keys::kReturn:
        AcceptText(std::u32string(1, kMarker));
        return true;
    case U'\n':
        return true;
    default:
        break;
    }
    if (e.IsCommandChord('c')) {
        Copy();
        return true;
    }
    if (e.IsCommandChord('a')) {
        SelectAll();
        return true;
    }
    if (e.IsCommandChord('v')) {
        Paste();
        return true;
    }
    if (e.IsCommandChord('x')) {
        Cut();
        return true;
    }
    if (e.IsCommandChord('z')) {
        Undo();
        return true;
    }
    // Only printable text is typed: keys that type no character (Escape, Home, a function key)
    // and chords (Command-B is a menu's) are left to others instead of landing in the text.
    if (e.Typed().empty())
        return false;
    AcceptText(Decode(e.Typed()));
    return true;
}

void FlatUIMultiLineTextField::AcceptText(const std::u32string& text) {
    if (Event_FieldKeyDown(Encode(text)) || !Editable())
        return;
    if (LimitText() != 0 && Length() - std::abs(SelLength()) >= LimitText())
        return;
    PushUndo();
    const bool hadSelection = SelLength() != 0;
    ReplaceSelection(text);
    Invalidate();
    if (!hadSelection)
        ScrollToSelection();
    RaiseTextUpdatedEvent();
}

void FlatUIMultiLineTextField::Backspace() {
    PushUndo();
    if (SelLength() != 0) {
        ReplaceSelection({});
    } else if (SelStart() > 0) {
        SetSelStart(SelStart() - 1);
        mText.erase(SelStart(), 1);
    }
    Invalidate();
    RaiseTextUpdatedEvent();
}

void FlatUIMultiLineTextField::Delete() {
    PushUndo();
    if (SelLength() != 0)
        ReplaceSelection({});
    else if (SelStart() < Length())
        mText.erase(SelStart(), 1);
    Invalidate();
    RaiseTextUpdatedEvent();
}

void FlatUIMultiLineTextField::Copy() {
    std::string copied = SelText();
    if (copied.empty())
        copied = Text();
    platform::Clipboard().SetText(copied);
}

void FlatUIMultiLineTextField::Cut() {
    PushUndo();
    platform::Clipboard().SetText(SelText());
    ReplaceSelection({});
    Invalidate();
    RaiseTextUpdatedEvent();
}

// Taking the focus puts the caret at the end of the text; the paste goes where the caret and
// selection were before, as the user left them.
void FlatUIMultiLineTextField::Paste() {
    PushUndo();
    const int start = SelStart();
    const int length = SelLength();
    SetHasFocus(true);
    SetSelStart(start);
    SetSelLength(length);
    auto& clipboard = platform::Clipboard();
    if (clipboard.HasText()) {
        ReplaceSelection(InputForm(clipboard.Text()));
        RaiseTextUpdatedEvent();
    }
    Invalidate();
}

void FlatUIMultiLineTextField::Undo() {
    if (mUndoStack.empty())
        return;
    mText = std::move(mUndoStack.back());
    mUndoStack.pop_back();
    const int last = std::max(0, static_cast<int>(mInsertionPositions.size()) - 1);
    if (SelStart() > last)
        SetSelStart(last);
    Invalidate();
    RaiseTextUpdatedEvent();
}

void FlatUIMultiLineTextField::RaiseTextUpdatedEvent() {
    if (LiveUpdate())
        Event_TextChanged(Text());
}

void FlatUIMultiLineTextField::MoveLeft() {
    if (mInsertionPositions.empty())
        return;
    SetSelStart(std::max(0, SelStart() - 1));
    SetSelLength(0);
    ScrollToSelection();
    Invalidate();
}

void FlatUIMultiLineTextField::MoveRight() {
    if (mInsertionPositions.empty())
        return;
    SetSelStart(std::min(Length(), SelStart() + 1));
    SetSelLength(0);
    ScrollToSelection();
    Invalidate();
}

void FlatUIMultiLineTextField::MoveUp() {
    MoveVertically(-mLineHeight, 1);
}

void FlatUIMultiLineTextField::MoveDown() {
    MoveVertically(mLineHeight, 0);
}

// The place nearest to the caret's x one line up or down, among the places on the lines on that
// side; no column is remembered between steps.
void FlatUIMultiLineTextField::MoveVertically(int lineStep, int direction) {
    if (mInsertionPositions.empty())
        return;
    const DoublePoint& current = PositionAt(SelStart());
    const int x = platform::TruncateToInt32(current.X);
    const int y = platform::TruncateToInt32(current.Y);
    const int target = InsertionPosAtXY(x, y + lineStep, y, direction);
    if (target < 0)
        return;
    SetSelStart(target);
    SetSelLength(0);
    ScrollToSelection();
    Invalidate();
}
