#pragma once
// The events the flat interface's tree passes down to its objects, as small values. Positions are
// whole interface pixels in the receiving object's own coordinates (its top-left corner is 0, 0)
// unless a field says otherwise.
#include "core/math/AABB.h"
#include "platform/DragItem.h"
#include "platform/Geometry.h"
#include "platform/KeyPress.h"
#include "ui/core/KeyboardModifier.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

class DragPayload;
class IGraphicsContext;

// A press, drag, release, move or double click.
struct MouseEvent {
    platform::Point Position;

    int X() const { return Position.X; }
    int Y() const { return Position.Y; }
    // The same event in the coordinates of a child at (left, top).
    MouseEvent ForChildAt(int left, int top) const { return {{Position.X - left, Position.Y - top}}; }
};

// A wheel turn: positive when turned down (toward the user) or to the right. DeltaX and DeltaY
// count whole notches, for what steps an item a notch; LinesX and LinesY are the distance in
// lines the desktop asks for (its lines per notch for a wheel, fractions of a line for a touchpad),
// for what scrolls smoothly.
struct WheelEvent {
    platform::Point Position;
    int DeltaX = 0;
    int DeltaY = 0;
    double LinesX = 0;
    double LinesY = 0;

    WheelEvent ForChildAt(int left, int top) const {
        return {{Position.X - left, Position.Y - top}, DeltaX, DeltaY, LinesX, LinesY};
    }
};

// The modifier keys held with a key, as the design views' key commands read them.
struct ModifierKeys {
    bool command = false; // Ctrl or Meta
    bool shift = false;
    bool alt = false;
    bool option = false; // Option or Alt
};

// A key with the modifier keys held, as the flat interface's objects receive it. It reads as
// platform::KeyPress does: a handler asks for the named key (Named), for what was typed (Typed) or
// for a chord (Chord, IsChord), so a letter reaches a plain-letter handler only when it was typed.
class KeyEvent : public platform::KeyPress {
public:
    inline static constexpr std::int32_t kTab = 9;

    // `key` as KeyPress takes it; Alt and Option are the same key (the Alt key on Linux).
    KeyEvent(std::string key, std::vector<GlobalDefs::EnumKeyboardModifier> modifiers);
    // The desktop's key, with its modifiers as the interface names them (FlatUIRoot::GetModifiers).
    KeyEvent(const platform::KeyPress& key, std::vector<GlobalDefs::EnumKeyboardModifier> modifiers)
        : KeyPress(key), mModifiers(std::move(modifiers)) {}

    bool Has(GlobalDefs::EnumKeyboardModifier modifier) const {
        return std::find(mModifiers.begin(), mModifiers.end(), modifier) != mModifiers.end();
    }
    ModifierKeys Held() const {
        using Modifier = GlobalDefs::EnumKeyboardModifier;
        const bool alt = Has(Modifier::Alt);
        return {Has(Modifier::Command) || Has(Modifier::Control), Has(Modifier::Shift), alt,
                alt || Has(Modifier::Option)};
    }
    // Tab is told by its code whatever the modifiers: Shift-Tab is Tab too.
    bool IsTab() const { return Named() == kTab; }
    // Return, or Enter on the number pad.
    bool IsReturn() const;
    // A key pressed without Command, Control, Alt or Option (Shift may be held).
    bool Plain() const { return !Chorded(); }
    // The letter's key (either case, as Shift gives it) pressed with the modifier: Command-A,
    // Control-C. A chord carries its letter, never a control character (see platform::KeyCodes).
    bool IsChord(GlobalDefs::EnumKeyboardModifier modifier, char letter) const {
        return Has(modifier) && IsChordOf(letter);
    }
    // The letter with Command or with Control: the two chords that mean the same command.
    bool IsCommandChord(char letter) const;

private:
    std::vector<GlobalDefs::EnumKeyboardModifier> mModifiers;
};

// A drag over an object. A drag the program started carries its payload (see DragPayload);
// another program's drag carries none.
struct DragEvent {
    platform::Point Position;
    const platform::DragItem& Item;
    platform::DragAction Action = platform::DragAction::None;
    DragPayload* Payload = nullptr;

    DragEvent ForChildAt(int left, int top) const {
        return {{Position.X - left, Position.Y - top}, Item, Action, Payload};
    }
};

// A drop on an object, with the payload of a drag the program started; the object that takes it
// may answer the drag's source through the payload.
struct DropEvent {
    const platform::DragItem& Item;
    platform::DragAction Action = platform::DragAction::None;
    DragPayload* Payload = nullptr;
};

// One step of the paint that runs down the tree. The areas to repaint are in root coordinates (the
// top object's); none means everything. Origins are root positions: of the top-left corner of the
// painted object's parent, and of g's (0, 0).
struct PaintEvent {
    IGraphicsContext& Context;
    std::span<const Math::AABB> Areas;
    int Depth = 0;
    platform::Point ParentOrigin;
    platform::Point ContextOrigin;
};

// The edges of its parent an object keeps its distance to when the parent is resized.
enum class Anchors : std::uint8_t { None = 0, Left = 1, Top = 2, Right = 4, Bottom = 8, All = 15 };
constexpr Anchors operator|(Anchors a, Anchors b) {
    return static_cast<Anchors>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasAnchor(Anchors set, Anchors edge) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(edge)) ==
           static_cast<std::uint8_t>(edge);
}

// The look of the standard raised box by the state of its object; a disabled object draws its
// disabled look whatever it is given.
enum class BevelState : std::uint8_t { Normal, Hovered, Pressed };

// What the keyboard does to a control inside a dialog, wizard or popup panel (a keyboard scope, see
// FlatUIObject::KeyboardScope). None keeps the object out of Tab's order. A Button is pushed by
// Space and by Return. A Choice (a check box, a radio button, a list) is pushed by Space, and
// leaves Return to the scope's default button. An Entry (a text field) takes what is typed; the
// Return it does not use goes on to the default button.
enum class KeyboardFocus : std::uint8_t { None, Button, Choice, Entry };

// Whether the fitting grid layout also puts its spacing outside the outer cells.
enum class GridEdges : std::uint8_t { Flush, Spaced };
