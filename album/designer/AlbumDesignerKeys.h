#pragma once
// The album designer's single-key commands and its background press. The designer view passes
// on the keys its children and the design-module skeleton (undo, redo, file names) declined and
// the presses on its own background.
//
// Keys arrive as the flat interface delivers them: one character, control keys as their control
// code. Ctrl stands for the command key, Alt for the option key and Meta for the control key;
// "command" commands take Ctrl or Meta, "option" commands Alt. Each command that changes the
// document records an undo step first; a run of presses of one command on one object (the
// run FrameKeyCommands names) is one step. Main thread only;
// exceptions of the commands reach the caller.
#include "modules/framework/KeyTable.h"
#include "ui/core/FlatUIEvents.h"

#include <string>

class AlbumDesignerCommands;
class DropZone;
class GenericPlannerView;
class ImageFrame;
class OrvixCanvas;
class SettingsManager;

class AlbumDesignerKeys {
public:
    // The view and the settings whose display preferences the keys switch must outlive the keys.
    AlbumDesignerKeys(AlbumDesignerCommands& view, SettingsManager& settings);

    // Runs the command of the key; answers whether the key was taken.
    bool KeyDown(const KeyEvent& e);
    // A press on the view's background clears the canvas selection; always taken.
    bool MouseDown();

private:
    // What one keystroke sees: the key, the modifiers and the canvas and planner state.
    struct Context;
    void MakeTable();

    bool DigitKey(const Context& c, int digit);
    bool ArrowKey(const Context& c);
    bool TiltOrAlign(const Context& c, double step, bool toLeft);
    // The selected item aligned to the side of the page ("Left", "Center", …), as one undo step.
    static bool Align(const Context& c, const char* side);
    bool SetRatio(const Context& c, int ratio, bool takenWhenUnchanged);
    void ToggleDisplayPreference(const char* key, std::int32_t eventId);

    AlbumDesignerCommands& mView;
    SettingsManager& mSettings;
    KeyTable<Context> mKeys;
};
