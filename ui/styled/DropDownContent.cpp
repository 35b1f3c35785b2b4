#include "ui/styled/DropDownContent.h"

#include "ui/core/ScopeKeyboard.h"

namespace v7Controls::DropDown {

Content::Content() {
    // The content cannot hand itself to the shadow while it is being made; it links the shadow
    // when it joins a tree (Event_Open) and places it directly until then.
    mShadow->Surround(*this);
}

void Content::Dismiss() {
    // Its owner hides it on a lost focus or a click elsewhere, whichever it listens to; hidden with
    // the focus inside, it gives the focus back to what opened it.
    if (Visible())
        mFocusLost.Raise(*this);
    if (Visible())
        mClickedElsewhere.Raise(*this);
    SetHasFocus(false);
}

bool Content::Event_KeyDown(const KeyEvent& e) {
    return ScopeKeyboard(*this).FocusByArrows(e);
}

void Content::FollowWithShadow() {
    if (mShadow)
        mShadow->Surround(*this);
}

void Content::Event_Open() {
    if (mShadow && !mShadow->GetContent())
        mShadow->AddContent(std::static_pointer_cast<Content>(shared_from_this()));
}

void Content::CloseShadow() {
    if (const auto shadow = std::exchange(mShadow, nullptr))
        shadow->Close();
}

void Content::Event_Close() {
    CloseShadow();
}

void Content::Event_Moved() {
    FollowWithShadow();
    Event_ContentMoved();
}

void Content::Event_Resized() {
    FollowWithShadow();
    Event_ContentResized();
}

} // namespace v7Controls::DropDown
