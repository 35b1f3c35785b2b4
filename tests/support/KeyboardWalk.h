#pragma once
// A screen walked by Tab as a photographer walks it: the keys go through the window's root, the
// focus is read from the tree's own flags and each stop's ring from the root's paint; every
// drop-down list reached is opened by Space and its open list worked by the arrows, Return and
// Escape. The walk tells what went wrong, in words a failure message can show: an input control
// the walk never reached, one reached twice in a round, a stop drawn without its ring, Shift+Tab
// not going back the way Tab came, an open list that answers no arrow or no Return.
//
// The input controls are found by what they are (fields, drop-downs, lists, sliders, check boxes,
// radio buttons, buttons, links, colour wells, segmented choices), shown and enabled in the
// keyboard scope that takes the keys, wherever its own ancestors' rectangles show them. A
// control the screen leaves out of the keyboard on purpose is named by the caller.
#include "ui/core/FlatUIObject.h"
#include "ui/core/FlatUIRoot.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

struct KeyboardWalk {
    // The stops in Tab's order from the first one reached.
    std::vector<std::shared_ptr<FlatUIObject>> stops;
    // What is wrong; empty for a screen worked by the keyboard alone.
    std::vector<std::string> faults;

    std::string Faults() const;
};

// A control the walk expects no stop of: the photographer reaches what it does another way.
using LeftOutOfTheKeyboard = std::function<bool(const FlatUIObject&)>;

// Walks the root's front-most keyboard scope round once by Tab and back once by Shift+Tab.
KeyboardWalk WalkByTab(FlatUIRoot::FlatUIRoot& root, const LeftOutOfTheKeyboard& leftOut = {});

// Whether the object is a control a photographer works (see above), whatever its FocusKind.
bool IsInputControl(const FlatUIObject& object);
// The object's class and caption, for a message.
std::string Described(const FlatUIObject& object);
// Whether the focus ring is drawn round the control on the picture of the root's whole area.
bool RingShown(const platform::Picture& screen, const FlatUIObject& control);

} // namespace testsupport
