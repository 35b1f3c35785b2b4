#include "ui/widgets/FlatUIDynamicLabel.h"

#include "platform/Clipboard.h"
#include "platform/SurfaceHost.h"
#include "ui/widgets/TextEditing.h"

#include <cstdlib>

FlatUIDynamicLabel::~FlatUIDynamicLabel() = default;

void FlatUIDynamicLabel::FocusParent() {
    if (Parent())
        SetHasFocus(false);
}

void FlatUIDynamicLabel::Edited() {
    Invalidate();
    if (LiveUpdate())
        Event_TextChanged(Text());
}

void FlatUIDynamicLabel::Event_FocusGained() {
    // Only the first of the FocusGained events a focused label gets records the text, or an edit
    // made before a press that moves the caret would never be reported.
    TakeFocus();
    if (Editable())
        SetDrawBackground(true);
    Invalidate();
    Event_LabelFocusGained();
}

void FlatUIDynamicLabel::Event_FocusLost() {
    DropFocus();
    SetDrawBackground(false);
    if (Text() != TextOnFocusGained() && !LiveUpdate())
        Event_TextChanged(Text());
    Invalidate();
}

void FlatUIDynamicLabel::Event_MouseEnter(const MouseEvent&) {
    SetDrawBackground(true);
    Invalidate();
}

void FlatUIDynamicLabel::Event_MouseExit() {
    if (HasFocus())
        return;
    SetDrawBackground(false);
    Invalidate();
}

bool FlatUIDynamicLabel::Event_KeyDown(const KeyEvent& e) {
    namespace Keys = platform::KeyCodes;
    if (!HasFocus() || !Enabled())
        return false;
    WakeCaret();
    const std::int32_t code = e.Named();
    if (code == Keys::kEscape) {
        SetText(TextOnFocusGained());
        FocusParent();
        Invalidate();
        return true;
    }
    if (code == Keys::kLeft || code == Keys::kRight) {
        StepCaret(code == Keys::kLeft ? -1 : 1);
        return true;
    }
    if (Editable() && (code == Keys::kBackspace || code == Keys::kDelete)) {
        DeleteAtCaret(code == Keys::kDelete);
        Edited();
        return true;
    }
    if (code == Keys::kReturn || code == '\n') {
        FocusParent();
        return true;
    }
    if (IsSelectAllKey(e)) {
        SelectAll();
        Invalidate();
        return true;
    }
    if (IsCopyKey(e)) {
        // A password never reaches the clipboard, by any route.
        if (!Password())
            platform::Clipboard().SetText(SelText());
        return true;
    }
    if (IsPasteKey(e)) {
        if (Editable()) {
            SetSelText(platform::Clipboard().Text());
            Edited();
        }
        return true;
    }
    if (IsCutKey(e)) {
        if (Editable() && !Password()) {
            platform::Clipboard().SetText(SelText());
            SetSelText("");
            Edited();
        }
        return true;
    }
    if (e.Empty() || e.IsTab())
        return false;
    return Type(e);
}

bool FlatUIDynamicLabel::Type(const KeyEvent& e) {
    // A chord the label does not use goes on to the window's commands; keys that type no character
    // (arrows up and down, Home, End, the other control codes) are taken, so the tree does not act
    // on them too, and put nothing in the text.
    if (!e.Plain())
        return false;
    const std::string& typed = e.Typed();
    if (Event_LabelKeyDown(typed.empty() ? std::string(1, static_cast<char>(e.Named())) : typed))
        return true;
    if (typed.empty() || !Editable())
        return true;
    if (LimitText() > 0 && Length() - std::abs(SelLength()) >= LimitText())
        return true;
    // A key from an input method may be several characters: it goes in whole.
    SetSelText(typed);
    Edited();
    return true;
}

void FlatUIDynamicLabel::PasteWhole(const std::string& pasted) {
    SetText(pasted);
    if (LiveUpdate())
        Event_TextChanged(Text());
}

void FlatUIDynamicLabel::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    if (DrawBackground())
        TextEditing::DrawSunkenField(g, FieldBackColor(), Enabled(), {Width(), Height()});
    PaintText(g);
}
