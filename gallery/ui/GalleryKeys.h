#pragma once
// The wall gallery's keyboard: the keys the main view's children and the design-module skeleton
// (undo, redo, file names) declined. Deleting the canvases selected on the wall, or the selected
// picture of the edited canvas; the arrows step rooms (wall mode), planner pages (planner mode),
// or nudge and space pictures and items (canvas mode); "w" switches the picture warnings; "v"
// steps through the modes;
// the digits, "-" and "=" lay the wall out in one of the twelve automatic designs (outside canvas
// mode, each photograph in a place of its own shape, the places of one orientation dealt out at
// random among its photographs); the canvas mode's editing keys (scale and opacity
// presets, flip, shuffle, fill, centre, align, tilt, aspect ratio, stacking order, external
// editing, guides).
//
// Keys arrive as the flat interface delivers them: one character, control keys as their control
// code. Ctrl or Meta is "command", Alt "option". A key whose command would act on nothing (no
// wall, no selection) is left to others. Each command that changes the document records its undo
// step first. Main thread only.
#include "gallery/layout/AutoDesign.h"
#include "modules/framework/KeyTable.h"
#include "ui/core/FlatUIEvents.h"

#include <optional>
#include <string>

namespace GD::UI {

class MainView;

class GalleryKeys {
public:
    // The view must outlive the keys.
    explicit GalleryKeys(MainView& view);

    // Runs the command of the key; answers whether the key was taken.
    bool KeyDown(const KeyEvent& e);

    // The design kind of a design key (a digit, with its option character, "-", "=" and their
    // shifted characters); nothing for another key.
    static std::optional<Layout::AutoDesign> DesignOfKey(const std::string& key);

private:
    struct Context;
    // The keys of every mode, and those of the canvas mode's editing.
    void MakeTables();

    bool ArrowKey(const Context& c);
    // Delete or Backspace in wall mode: the canvases selected on the wall (one undo step).
    bool DeleteWallSelection();

    MainView& mView;
    KeyTable<Context> mKeys;
    KeyTable<Context> mCanvasKeys;
};

} // namespace GD::UI
