#pragma once
// A capsule push button with a chevron that owns one drop-down content: a press opens the content
// above the button (with its shadow) and gives it the keyboard focus, the next press closes it,
// and so does any loss of the content's focus (a press on another object takes it). When it opens,
// on every tick of the root while it shows, and whenever the button moves or changes size, the
// content is placed beside the button again, so it follows the button, its ancestors and its own
// height.
//
// When the button joins a tree it puts the shadow and then the content, both hidden, on the
// tree's top-most object; closing the button closes them. Without a content it is a plain capsule
// button. Main thread only.
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/DropDownContent.h"

#include <memory>
#include <string>

namespace v7Controls::DropDown {

class CapsuleButton : public v7Controls::CapsuleButton {
public:
    enum ContentAlignmentEnum : int { Centred = 0, LeftEdges = 1 };
    static constexpr int kDefaultContentOffset = 30;

    // An orange medium capsule with white text and the closed chevron.
    CapsuleButton(std::string label, std::shared_ptr<Content> content);

    const std::shared_ptr<Content>& GetContent() const { return mContent; }
    // Centred on the button, or (any other value) its left edge on the button's.
    int ContentAlignment() const { return mContentAlignment; }
    void SetContentAlignment(int alignment) { mContentAlignment = alignment; }
    // The gap between the content's bottom edge and the button's top edge.
    int ContentOffset() const { return mContentOffset; }
    void SetContentOffset(int offset) { mContentOffset = offset; }

    // Places the content above the button, in the coordinates of the top-most object (the
    // content's parent). Nothing clamps it to the window.
    virtual void SyncContent();
    // Space or Return on the button: as a click, and the content opened so puts the focus on its
    // first control (its first field or choice, else its first entry).
    bool Push() override;

protected:
    bool HandleMouseDown(platform::Point at) override;
    void Event_Action() override;
    void Event_ClickedElsewhere() override;
    void Event_Close() override;
    void Event_Moved() override;
    void Event_Open() override;
    void Event_Resized() override;
    void Event_Tick(double dt) override;

private:
    void ContentFocusLost();
    void ShowContent(bool shown);

    std::shared_ptr<Content> mContent;
    int mContentAlignment = Centred;
    int mContentOffset = kDefaultContentOffset;
    // Set when a press on this button has just closed the content through its loss of focus, so
    // that the release of that same press does not open it again.
    bool mIgnoreClick = false;
    bool mFocusLinked = false;
    bool mPushed = false;
};

} // namespace v7Controls::DropDown
