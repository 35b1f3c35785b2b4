#pragma once
// A horizontal row of push buttons (segments) that share the control's width and act as one
// selector: a click on a segment sets the segments' pressed looks by SelectionType, then raises
// Action with the segment's caption. The control draws nothing itself; its segments are its
// children and live as long as it does. Segments are only ever added.
#include "ui/core/FlatUIObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FlatUIPushButton;

class FlatUISegmentedControl : public FlatUIObject {
public:
    using ActionDelegate = std::function<void(FlatUISegmentedControl&, const std::string&)>;

    // How a click changes the segments' pressed looks.
    enum class Selection : int {
        // Exactly the clicked segment stays pressed.
        One = 0,
        // The clicked segment stays pressed, the others keep theirs (also any value but 0 and 2).
        Several = 1,
        // Every segment springs back.
        None = 2
    };

    // Appends a segment with that caption, in front of its siblings, and lays the row out again.
    // The control must be shared (made with std::make_shared) by then.
    virtual void AddItem(const std::string& text);

    // The segments from left to right. Replacing the list changes what clicks and layout walk,
    // not the children.
    const std::vector<std::shared_ptr<FlatUIPushButton>>& Items() const { return mItems; }
    void SetItems(std::vector<std::shared_ptr<FlatUIPushButton>> items) { mItems = std::move(items); }
    Selection SelectionType() const { return mSelectionType; }
    void SetSelectionType(Selection type) { mSelectionType = type; }

    Delegates<FlatUISegmentedControl&, const std::string&>& Action() { return mAction; }

protected:
    void Event_Resized() override;

private:
    void ButtonAction(FlatUIPushButton& button);
    // The segments fill the width exactly, as high as the control: the leftmost (Width mod n)
    // one pixel wider than the rest. Their tops are left alone.
    void SizeToFit();

    std::vector<std::shared_ptr<FlatUIPushButton>> mItems;
    Selection mSelectionType = Selection::One;
    Delegates<FlatUISegmentedControl&, const std::string&> mAction;
};
