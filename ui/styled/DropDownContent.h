#pragma once
// A panel that floats over the rest of a window's self-drawn interface: its owner adds it as a
// child of the top-most object of the tree, after everything else, so it is painted over the
// window's panels and hit first by the mouse. It carries a soft shadow (DropShadow) that follows
// every move and resize of the panel; the owner puts the shadow into the tree just before the
// panel. Base of the text menus and the filter menu. Main thread only.
//
// A floating content's owner makes it a keyboard scope: while it shows the keys go to it and Tab
// walks its controls. Up and Down move the focus among them as a menu's entries (a control that
// takes the arrows keeps them).
#include "ui/core/FlatUIObject.h"
#include "ui/styled/DropDownShadow.h"

#include <memory>

namespace v7Controls::DropDown {

class Content : public FlatUIObject {
public:
    // Makes the shadow, placed around the (still empty) content; it has no parent yet.
    Content();

    // Nothing once the content has closed (closing the content closes its shadow).
    const std::shared_ptr<DropShadow>& Shadow() const { return mShadow; }

    // Run after the content lost the keyboard focus, and after a press that an object outside the
    // content took: the owners of a floating content close it on them.
    Delegates<Content&>& FocusLostHandlers() { return mFocusLost; }
    Delegates<Content&>& ClickedElsewhereHandlers() { return mClickedElsewhere; }

    // Escape, for a floating content (its owner sets ClosesOnEscape): what a lost focus or a
    // click elsewhere does, so the owner hides it.
    void Dismiss() override;

protected:
    // Closes the shadow for good: the content floats without one from then on.
    void CloseShadow();

    // The content's own moves and resizes, raised after the shadow has followed: a subclass that
    // reacts to its geometry overrides these rather than the base hooks. Outside users attach to
    // the base's Moved and Resized handlers, which also run after the shadow has followed.
    virtual void Event_ContentMoved() {}
    virtual void Event_ContentResized() {}

    void Event_Open() override;
    void Event_Close() override;
    void Event_Moved() final;
    void Event_Resized() final;
    // A subclass that overrides these calls them, so the owner still hears of the event.
    void Event_FocusLost() override { mFocusLost.Raise(*this); }
    void Event_ClickedElsewhere() override { mClickedElsewhere.Raise(*this); }
    bool Event_KeyDown(const KeyEvent& e) override;

private:
    void FollowWithShadow();

    std::shared_ptr<DropShadow> mShadow = std::make_shared<DropShadow>();
    Delegates<Content&> mFocusLost;
    Delegates<Content&> mClickedElsewhere;
};

} // namespace v7Controls::DropDown
