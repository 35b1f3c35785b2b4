#pragma once
// A one-line text that is edited where it stands. At rest it is bare text (or its cue); while the
// pointer is over it, or while it holds the focus, it shows the sunken field look, and while it
// holds the focus and is editable a blinking insertion bar. Inside the tree it edits as a one-line
// text field does: caret and selection by mouse and arrow keys, copy, cut and paste by key and by
// a context menu, bullets for a password (which never reaches the clipboard), a cue text and a
// limit on typed characters. There is no horizontal scrolling.
//
// The owner hears of edits through TextChanged: once when the focus goes (when the text differs,
// letter case counting, from the one the focus found), or with LiveUpdate after every edit.
// Escape returns to the text the focus found and gives the focus to the parent; Return gives it
// to the parent. Keys that type no character are taken and insert nothing. A label that is not
// editable changes its text by no key and no menu.
//
// Made with std::make_shared, set up by its owner and opened (added to a parent) before use.
// Main thread only.
#include "ui/widgets/OneLineTextObject.h"

#include <memory>
#include <string>

class FlatUIDynamicLabel : public OneLineTextObject {
public:
    // Bare text at rest; the field look comes with hover and focus.
    FlatUIDynamicLabel() = default;
    ~FlatUIDynamicLabel() override;

    // The label's own events, for its owner.
    Delegates<FlatUIDynamicLabel&>& FocusGainedHandlers() { return mFocusGained; }
    // Offered every key about to be typed; true consumes it and nothing is inserted.
    DelegateList<bool, FlatUIDynamicLabel&, const std::string&>& KeyDownHandlers() { return mKeyDown; }
    Delegates<FlatUIDynamicLabel&, const std::string&>& TextChanged() { return mTextChanged; }

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_FocusGained() override;
    void Event_FocusLost() override;
    void Event_MouseEnter(const MouseEvent& e) override;
    void Event_MouseExit() override;
    bool Event_KeyDown(const KeyEvent& e) override;
    // The whole text, whatever LimitText; a label that is not editable never gets here.
    void PasteWhole(const std::string& pasted) override;

    // Each raises the attached handlers; a subclass that overrides one takes the event for itself.
    virtual void Event_LabelFocusGained() { mFocusGained.Raise(*this); }
    virtual bool Event_LabelKeyDown(const std::string& key) { return mKeyDown.Raise(*this, key); }
    virtual void Event_TextChanged(const std::string& text) { mTextChanged.Raise(*this, text); }

private:
    // The focus goes to the parent (nothing happens without one), so the focus loss reports.
    void FocusParent();
    // An edit by key or menu: repaints and, with LiveUpdate, reports the text.
    void Edited();
    bool Type(const KeyEvent& e);

    Delegates<FlatUIDynamicLabel&> mFocusGained;
    DelegateList<bool, FlatUIDynamicLabel&, const std::string&> mKeyDown;
    Delegates<FlatUIDynamicLabel&, const std::string&> mTextChanged;
};
