#pragma once
// The order in which Tab visits the controls of a keyboard scope (a dialog, a wizard, a popup
// panel; FlatUIObject::KeyboardScope): every shown, enabled object of the scope's subtree that
// takes the keyboard focus (FlatUIObject::FocusKind), and none of a scope nested in it, in reading
// order as the photographer sees them: rows from top to bottom, each row from left to right. A
// control whose top lies above the middle of a row's first control joins that row. Controls that
// lie wholly outside the scope, or have no size, are left out.
//
// Pure functions over the tree; main thread only.
#include <memory>
#include <vector>

class FlatUIObject;

namespace FocusChain {

// The scope's controls in Tab's order, those Tab passes over (FlatUIObject::PassedOverByTab)
// included.
std::vector<std::shared_ptr<FlatUIObject>> Controls(FlatUIObject& scope);
// Where Tab (or Shift-Tab, `backwards`) moves the focus from `from`: the next (previous) control
// that Tab does not pass over, wrapping at the ends; the first (last) when `from` is not in the
// order. Nothing when the scope has no such control.
std::shared_ptr<FlatUIObject> Next(FlatUIObject& scope, const FlatUIObject* from, bool backwards);

} // namespace FocusChain
