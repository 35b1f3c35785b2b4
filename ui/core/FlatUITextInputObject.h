#pragma once
// A flat object that takes input-method text from its root: while it has the focus, the root
// shows its text-input area over it and passes the area's text events to it. This base answers
// every text question with a neutral value and edits nothing; an editing object overrides the
// operations it supports.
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
    virtual platform::Rect GetRectForRange(const platform::TextRange& /*range*/) { return {}; }
    virtual platform::TextRange GetSelectedRange() { return {}; }
    virtual std::string GetTextForRange(const platform::TextRange& /*range*/) { return {}; }
    virtual int GetTextLength() { return 0; }
    virtual void InsertText(const std::string& /*text*/, const platform::TextRange& /*range*/) {}
    virtual bool IsEditable() { return false; }
    virtual void SetIncompleteText(const std::string& /*text*/, const platform::TextRange& /*first*/,
                                   const platform::TextRange& /*second*/) {}

protected:
    // Gaining the focus makes the object its root's text-input object; losing it gives the place
    // up, unless another object has taken it meanwhile. Subclasses hear of both through the
    // hooks below.
    void Event_FocusGained() final;
    void Event_FocusLost() final;
    virtual void Event_InputFocusGained() {}
    virtual void Event_InputFocusLost() {}
};
