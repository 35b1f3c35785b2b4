#pragma once
// Input as the desktop delivers it to a shown window of the program: real Qt events sent to the
// window's widget under the point (or its focus widget), so they pass through the platform's own
// handlers. The window is found by its title. Main thread, with the GUI application.
#include "platform/Geometry.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// Keys that type no character, and modifier keys as the desktop names them (Ctrl, Alt, Meta).
enum class SpecialKey {
    Tab,
    Backtab,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Backspace,
    Delete,
    Return,
    Enter,
    Escape,
    Shift,
    F5
};
struct HeldKeys {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool meta = false;
};

// Lets the desktop deliver what it has queued (window geometry changes, repaints and the like).
void ProcessDesktopEvents();
// Delivers the desktop's events until `done` answers true (answers true) or `timeout` passes.
bool ProcessDesktopEventsUntil(const std::function<bool()>& done,
                               std::chrono::milliseconds timeout = std::chrono::seconds(5));

// Presses the keys, one after the other, in the pop-up menu showing now (the innermost open
// submenu); answers false when no menu shows.
bool PressKeysInPopUpMenu(const std::vector<SpecialKey>& keys);

class SyntheticInput {
public:
    // Raises std::runtime_error when no shown window has the title.
    explicit SyntheticInput(const std::string& windowTitle);
    // Input to the window shown modally now, whatever its title; raises std::runtime_error when
    // none is.
    static SyntheticInput ModalWindow();

    // Points in the window's content.
    void Press(platform::Point at, bool rightButton = false);
    // A move with the left button held (a drag) or without buttons.
    void Move(platform::Point at, bool buttonHeld = false);
    void Release(platform::Point at, bool rightButton = false);
    void Click(platform::Point at);
    void RightClick(platform::Point at);
    // Press, release, double click, release: as the desktop reports a double click.
    void DoubleClick(platform::Point at);
    void Leave(platform::Point from);
    // The window's close box, as the desktop asks the window to close.
    void CloseBox();
    // In eighths of a degree as the desktop reports them (120 a notch); positive is away from the
    // user, or to the left. A touchpad sends its movement in pixels too.
    void Wheel(platform::Point at, int angleX, int angleY, platform::Point pixels = {});

    // Press and release of a letter or other character key ("a", "~", "1"), with keys held; the
    // answers are whether the press was used.
    bool Type(char character, HeldKeys held = {});
    bool PressKey(SpecialKey key, HeldKeys held = {});
    // A release only (a held key repeats its press, then releases with autoRepeat false).
    void ReleaseKey(char character, bool autoRepeat = false);

    // An input method's events to the focused widget, as the desktop sends them when the widget
    // takes input-method text: text being composed with the caret after `cursor` characters of
    // it (an empty text ends the composition), and committed text. Answer whether the widget
    // took them; a widget that takes no input-method text gets none.
    bool ComposeText(const std::string& text, int cursor);
    bool CommitText(const std::string& text);
    // What the focused widget answers the input method about the caret's rectangle.
    platform::Rect InputMethodCursorRectangle() const;

    // A drag entering at `at` and dropped there; answers whether the window took the drag (and
    // so the drop). Text goes as plain text, or in the program's private drag type, as a drag of
    // this running program (with its mark) or, with `fromThisProgram` false, of another program.
    bool DropText(platform::Point at, const std::string& text, bool privateType, bool fromThisProgram = true);
    bool DropFiles(platform::Point at, const std::vector<std::string>& paths);
    // A press at `from`, a move in `steps` to `to` and the release there, as a hand drags. A drag
    // of the desktop's the moves start (which runs its own loop until the button is let go) is
    // carried to `to` and dropped there, as the desktop drops it; answers whether one was and the
    // window took its drop.
    bool Drag(platform::Point from, platform::Point to, int steps, const std::function<void()>& betweenSteps);

    // The desktop's time (milliseconds) the pointer events sent from now on carry, as a real
    // desktop stamps them; 0, the default, is no time, as an event made by a program carries.
    void SetTimestamp(unsigned long milliseconds) { mTimestamp = milliseconds; }

private:
    SyntheticInput() = default;
    struct Target;
    Target At(platform::Point at) const;
    bool Key(int qtKey, const std::string& text, HeldKeys held);

    void* mWindow = nullptr; // the QWidget of the window
    unsigned long mTimestamp = 0;
};

} // namespace testsupport
