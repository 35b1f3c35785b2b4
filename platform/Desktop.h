#pragma once
// What the program sees of the desktop beyond its own objects: the screens, the program's open
// windows, and the live state of the keyboard's modifier keys.
#include "platform/Geometry.h"
#include "platform/SurfaceHost.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class TextWindow;
class Window;

// The screens' areas in desktop pixels, in the desktop's index order (the primary first).
std::vector<Rect> ScreenBounds();

// One open top-level window of the program, whoever made it. It does not keep the window alive:
// once the window has gone, Close does nothing and IsOpen answers false. Main thread only.
class OpenWindow {
public:
    bool IsOpen() const;
    std::string Title() const;
    bool Is(Window& window) const;
    bool Is(TextWindow& window) const;
    void Close() const;

private:
    friend std::vector<OpenWindow> OpenWindows();
    struct Impl;
    std::shared_ptr<Impl> mImpl;
};

// The program's shown top-level windows at this moment. Closing one changes later lists, never
// this one.
std::vector<OpenWindow> OpenWindows();

// Whether the Option key (Alt on this desktop) is held down now: the keyboard's live state, not a
// queued key event.
bool OptionKeyDown();
// Tests decide the key's state; nothing (std::nullopt) reads the keyboard again.
void SetOptionKeyForTesting(std::optional<bool> down);
// The modifier keys held down now, named as the program names them (see ModifierKeys).
ModifierKeys HeldModifierKeys();
// Tests decide the keys' state; nothing (std::nullopt) reads the keyboard again.
void SetHeldModifierKeysForTesting(std::optional<ModifierKeys> held);

} // namespace platform
