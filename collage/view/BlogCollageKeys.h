#pragma once
// The blog collage's keyboard: the keys the view's children and the design-module skeleton (undo,
// redo, file names) left. The selected photograph in the external editor (E), a new text item
// (T), zoom and opacity presets of the selected frame (Ctrl or Alt with a digit), shuffling (S), tilting the
// selected frame (Ctrl or Shift with , or .), the frames' shape (Z 3:2, X 1:1, C the photographs' own),
// deleting the selected frame (Backspace, Delete), nudging the selected photograph in its frame (Alt with an
// arrow), otherwise stepping through the collages (left and right) and changing the spacing, the
// look's with the zone's (up and down).
//
// Keys arrive as the flat interface delivers them: one character, control keys as their control
// code; Ctrl stands for the command key. Each key that changes the collage records an undo step
// first; a run of presses on one value of one frame or zone (FrameKeyCommands) is one step. Main thread only.
#include "modules/framework/KeyTable.h"
#include "ui/core/FlatUIEvents.h"

#include <cstddef>
#include <memory>

class CollageCanvas;

class BlogCollageKeys {
public:
    // What the keys act on beside the collage's canvas: the view (BlogCollageView).
    class View {
    public:
        // The canvas showing the collage; nothing while none is shown.
        virtual std::shared_ptr<CollageCanvas> CollageCanvasShown() const = 0;
        // A new text item, as the T button adds it.
        virtual void TextBtnPressed() = 0;
        virtual void CenterCanvas() = 0;
        virtual void PreviousCollage() = 0;
        virtual void NextCollage() = 0;

    protected:
        ~View() = default;
    };

    // The view must outlive the keys.
    explicit BlogCollageKeys(View& view);

    // Runs the command of the key; answers whether the key was taken.
    bool KeyDown(const KeyEvent& e);

private:
    struct Context;
    void MakeTable();

    bool DigitKey(const Context& c, std::size_t digit);
    bool Tilt(const Context& c, double step);
    bool SetRatio(const Context& c, int ratio, bool takenWhenUnchanged);
    bool ArrowKey(const Context& c);

    View& mView;
    KeyTable<Context> mKeys;
};
