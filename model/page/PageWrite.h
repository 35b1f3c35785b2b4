#pragma once
// The right to change what a page keeps: its list of items and its background colour, and what its
// zones, frames and texts keep. Every setter of those, and every operation that writes them (the
// page's whole-page operations, a zone's own operations, a view's placement giving the item what a
// pixel edit or a layout chose, the line edits), asks for one: a view, a tool or a control cannot
// make one, so its write does not compile, and it calls one of the model's edits instead.
//
// Only the model's edits, which take the undo step first, and the code that makes or reads what a
// page holds (the file's rows, an undo, a design built before anything shows it) include this
// header: the layering check refuses it, and the name, anywhere else. Everywhere else the class is
// only declared, and a declared class cannot be made.
class PageWrite {
public:
    constexpr PageWrite() = default;
};
