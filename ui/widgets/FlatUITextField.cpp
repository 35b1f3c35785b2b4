#include "ui/widgets/FlatUITextField.h"

#include "platform/Clipboard.h"
#include "platform/SurfaceHost.h"
#include "ui/core/ScopeKeyboard.h"
#include "ui/widgets/TextEditing.h"

#include <cstdlib>

FlatUITextField::FlatUITextField(bool useV7Style) : mUseV7Style(useV7Style) {
    SetDrawBackground(true);
}

FlatUITextField::~FlatUITextField() = default;

void FlatUITextField::InsertLimited(const std::string& text) {
    std::string inserted = text;
    if (LimitText() > 0) {
        const int room = LimitText() - (Length() - std::abs(SelLength()));
        if (room <= 0)
            return;
        inserted = TextEditing::Prefix(text, room);
    }
    SetSelText(inserted);
}

void FlatUITextField::ReportEdit(const std::string& before) {
    Invalidate();
    if (LiveUpdate() && Text() != before)
        Event_TextChanged(Text());
}

void FlatUITextField::ReportEndOfEditing() {
    if (LiveUpdate() || Text() == TextOnFocusGained())
        return;
    // The change is now reported: a later Return or focus loss reports only a further change.
    SetTextOnFocusGained(Text());
    Event_TextChanged(Text());
}

void FlatUITextField::Event_FocusGained() {
    TakeFocus();
    Invalidate();
    Event_FieldFocusGained();
}

void FlatUITextField::Event_FocusLost() {
    DropFocus();
    ReportEndOfEditing();
    Invalidate();
}

bool FlatUITextField::Event_KeyDown(const KeyEvent& e) {
    if (!HasFocus() || !Enabled())
        return false;
    WakeCaret();
    return HandleKey(e);
}

bool FlatUITextField::HandleKey(const KeyEvent& e) {
    namespace Keys = platform::KeyCodes;
    const std::int32_t code = e.Named();
    const std::string before = Text();
    switch (code) {
    case Keys::kLeft:
    case Keys::kRight:
        StepCaret(code == Keys::kLeft ? -1 : 1);
        return true;
    case Keys::kUp:
    case Keys::kDown:
        return false;
    case Keys::kHome:
    case Keys::kEnd:
        StepCaret(code == Keys::kHome ? -Length() : Length());
        return true;
    case Keys::kEnter:
    case Keys::kReturn:
    case '\n':
        ReportEndOfEditing();
        // In a dialog the Return that ends the typing also presses the default button (Create
        // Album, OK, an export panel's Export), as on any desktop; a field whose owner takes
        // Return keeps it, and so does one with no default button over it.
        if (Event_FieldKeyDown(std::string(1, static_cast<char>(code))))
            return true;
        return !ScopeKeyboard(*this).DefaultButton();
    default:
        break;
    }
    if (Editable() && (code == Keys::kBackspace || code == Keys::kDelete)) {
        DeleteAtCaret(code == Keys::kDelete);
        ReportEdit(before);
        return true;
    }
    if (IsSelectAllKey(e)) {
        SelectAll();
        return true;
    }
    const bool copy = IsCopyKey(e);
    const bool cut = IsCutKey(e);
    if (copy || cut) {
        // A password never reaches the clipboard, by any route.
        if (Password())
            return true;
        platform::Clipboard().SetText(SelText());
        if (cut && Editable()) {
            SetSelText("");
            ReportEdit(before);
        }
        return true;
    }
    if (IsPasteKey(e)) {
        if (Editable()) {
            InsertLimited(platform::Clipboard().Text());
            ReportEdit(before);
        }
        return true;
    }
    // Only printable text is typed; chords and keys that type no character are left to others
    // (Ctrl+B is no "b").
    const std::string& typed = e.Typed();
    if (typed.empty())
        return false;
    if (Event_FieldKeyDown(typed) || !Editable())
        return true;
    InsertLimited(typed);
    ReportEdit(before);
    return true;
}

void FlatUITextField::PasteWhole(const std::string& pasted) {
    const std::string before = Text();
    SetText(LimitText() > 0 ? TextEditing::Prefix(pasted, LimitText()) : pasted);
    ReportEdit(before);
}

void FlatUITextField::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    const int w = Width();
    const int h = Height();
    const bool enabled = Enabled();
    g.SetTextUnit(FontUnits::Pixel);
    if (DrawBackground() && mUseV7Style) {
        g.SetForeColor(enabled ? FieldBackColor() : kDisabledBackColor);
        g.FillRect(0, 0, w, h);
        g.SetPenSize(2);
        g.SetForeColor(kV7BorderColor);
        g.DrawRect(0, 0, w, h);
    } else if (DrawBackground()) {
        TextEditing::DrawSunkenField(g, FieldBackColor(), enabled, {w, h});
    }
    PaintText(g);
}
