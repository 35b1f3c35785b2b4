#pragma once
// A flat object that takes input-method text from its root: while it has the focus, the root
// shows its text-input area over it and passes the area's text events to it (committed and
// composed text, the questions an input method asks about the text around the caret, and the
// desktop's named editing commands). This base answers every text question with a neutral value
// and edits nothing; an editing object overrides the operations it supports.
//
// Ranges count characters of the object's text. The answers go back to the input method unchanged.
#include "platform/SurfaceHost.h"
#include "ui/core/FlatUIObject.h"

#include <string>

class FlatUITextInputObject : public FlatUIObject {
public:
    virtual void DiscardIncompleteText() {}
    // An editing command of the desktop's text system (deleteBackward:, moveLeft:, insertTab:,
    // ...); answers whether it was carried out.
    virtual bool DoCommand(const std::string& /*command*/) { return false; }
    virtual int GetBaselineAtIndex(int /*index*/) { return 0; }
    virtual int GetCharacterAtPoint(int /*x*/, int /*y*/) { return 0; }
    virtual std::string GetFontNameAtLocation(int /*location*/) { return {}; }
    virtual int GetFontSizeAtLocation(int /*location*/) { return 0; }
    virtual platform::TextRange GetIncompleteTextRange() { return {}; }
    // Where the characters of the range are drawn, in the object's coordinates; an object that
    // answers for fewer characters than asked narrows the range to those.
    virtual platform::Rect GetRectForRange(platform::TextRange& /*range*/) { return {}; }
    virtual platform::TextRange GetSelectedRange() { return {}; }
    virtual std::string GetTextForRange(const platform::TextRange& /*range*/) { return {}; }
    virtual int GetTextLength() { return 0; }
    virtual void InsertText(const std::string& /*text*/, const platform::TextRange& /*range*/) {}
    virtual bool IsEditable() { return false; }
    // Shows text still being composed in place of `replacement`, with `selection` the caret or
    // selection within it.
    virtual void SetIncompleteText(const std::string& /*text*/, const platform::TextRange& /*replacement*/,
                                   const platform::TextRange& /*selection*/) {}

    // The object's own focus events, for its owner: raised after the route has been set or given
    // up, also outside a root.
    Delegates<FlatUITextInputObject&>& FocusGainedHandlers() { return mFocusGained; }
    Delegates<FlatUITextInputObject&>& FocusLostHandlers() { return mFocusLost; }

protected:
    // Gaining the focus makes the object its root's text-input object; losing it gives the place
    // up, unless another object has taken it meanwhile (so the order in which two objects swap
    // the focus does not matter). Subclasses hear of both through the hooks below.
    void Event_FocusGained() final;
    void Event_FocusLost() final;
    // Each raises the attached handlers; a subclass that overrides one takes the event for itself.
    virtual void Event_InputFocusGained() { mFocusGained.Raise(*this); }
    virtual void Event_InputFocusLost() { mFocusLost.Raise(*this); }

private:
    Delegates<FlatUITextInputObject&> mFocusGained;
    Delegates<FlatUITextInputObject&> mFocusLost;
};
