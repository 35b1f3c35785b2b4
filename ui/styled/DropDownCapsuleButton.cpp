#include "ui/styled/DropDownCapsuleButton.h"

#include "platform/Numbers.h"

#include "ui/assets/StyledControlIcons.h"
#include "ui/core/ScopeKeyboard.h"
#include "ui/styled/DropDownWhileAlive.h"
#include "ui/theme/UITheme.h"
#include <utility>

namespace v7Controls::DropDown {

CapsuleButton::CapsuleButton(std::string label, std::shared_ptr<Content> content)
    : v7Controls::CapsuleButton(CapsuleButtonStyle::MediumFill, UITheme::Orange, 0xFFFFFF),
      mContent(std::move(content)) {
    if (mContent) {
        // The content floats over the window: the keys go to it while it shows.
        mContent->SetClosesOnEscape(true);
        mContent->SetKeyboardScope(true);
    }
    SetIcon(AssetLibrary::ArrowSLeft());
    SetLabel(std::move(label));
}

void CapsuleButton::SyncContent() {
    if (!mContent)
        return;
    const int x = mContentAlignment == Centred
                      ? platform::TruncateToInt32(AbsoluteLeft() + Width() / 2.0 - mContent->Width() / 2.0)
                      : AbsoluteLeft();
    const int y = AbsoluteTop() - mContentOffset - mContent->Height();
    mContent->Reposition({x, y, -1, -1});
    if (const auto& shadow = mContent->Shadow())
        shadow->Surround(*mContent);
}

bool CapsuleButton::HandleMouseDown(platform::Point at) {
    mIgnoreClick = false;
    return v7Controls::CapsuleButton::HandleMouseDown(at);
}

// While the content shows it follows the button at every tick; hidden, it needs no place until it
// opens, and the button no ticks.
void CapsuleButton::ShowContent(bool shown) {
    SetIcon(shown ? AssetLibrary::ArrowSUp() : AssetLibrary::ArrowSLeft());
    if (shown)
        SyncContent();
    SetWantsTicks(shown);
    mContent->SetVisible(shown);
    if (shown) {
        mContent->SetHasFocus(true);
        // A content that takes typing or a choice takes the keys there, opened by the pointer too;
        // opened by a key, the keys go on inside it in any case.
        if (ScopeKeyboard content(*mContent); !content.FocusFirstControl() && mPushed)
            content.FocusNextInTabOrder(false);
    }
    if (const auto& shadow = mContent->Shadow())
        shadow->SetVisible(shown);
}

bool CapsuleButton::Push() {
    const bool wasPushed = std::exchange(mPushed, true);
    const bool pushed = v7Controls::CapsuleButton::Push();
    mPushed = wasPushed;
    return pushed;
}

void CapsuleButton::Event_Action() {
    if (!mContent || mIgnoreClick) {
        mIgnoreClick = false;
        return;
    }
    ShowContent(!mContent->Visible());
}

void CapsuleButton::ContentFocusLost() {
    ShowContent(false);
    if (MouseIsOver())
        mIgnoreClick = true;
    Invalidate();
}

void CapsuleButton::Event_ClickedElsewhere() {
    mIgnoreClick = false;
}

void CapsuleButton::Event_Open() {
    if (!mContent)
        return;
    const auto top = RecursiveParent();
    if (const auto& shadow = mContent->Shadow()) {
        top->AddChild(shadow);
        shadow->SetVisible(false);
    }
    top->AddChild(mContent);
    mContent->SetVisible(false);
    if (!mFocusLinked) {
        mFocusLinked = true;
        mContent->FocusLostHandlers().Add(
            WhileAlive(*this, [](CapsuleButton& self, Content&) { self.ContentFocusLost(); }));
    }
    SyncContent();
}

void CapsuleButton::Event_Close() {
    SetWantsTicks(false);
    if (mContent)
        mContent->Close();
}

void CapsuleButton::Event_Moved() {
    SyncContent();
}

void CapsuleButton::Event_Resized() {
    SyncContent();
}

void CapsuleButton::Event_Tick(double) {
    // Hidden by its owner some other way, the content needs no more following.
    if (!mContent || !mContent->Visible()) {
        SetWantsTicks(false);
        return;
    }
    SyncContent();
}

} // namespace v7Controls::DropDown
