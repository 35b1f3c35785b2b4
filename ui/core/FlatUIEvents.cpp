#include "ui/core/FlatUIEvents.h"

#include <utility>

namespace {

platform::ModifierKeys HeldOf(const std::vector<GlobalDefs::EnumKeyboardModifier>& modifiers) {
    using Modifier = GlobalDefs::EnumKeyboardModifier;
    platform::ModifierKeys held;
    for (const Modifier modifier : modifiers) {
        switch (modifier) {
        case Modifier::Command:
            held.Command = true;
            break;
        case Modifier::Shift:
            held.Shift = true;
            break;
        case Modifier::Alt:
        case Modifier::Option:
            held.Option = true;
            break;
        case Modifier::Control:
            held.Control = true;
            break;
        }
    }
    return held;
}

} // namespace

KeyEvent::KeyEvent(std::string key, std::vector<GlobalDefs::EnumKeyboardModifier> modifiers)
    : KeyPress(std::move(key), HeldOf(modifiers)), mModifiers(std::move(modifiers)) {}

// The desktop's codes of Return, of a line feed some keyboards send for it, and of the number
// pad's Enter.
bool KeyEvent::IsReturn() const {
    const std::int32_t code = Named();
    return code == '\r' || code == '\n' || code == platform::KeyCodes::kEnter;
}

bool KeyEvent::IsCommandChord(char letter) const {
    using Modifier = GlobalDefs::EnumKeyboardModifier;
    return IsChord(Modifier::Command, letter) || IsChord(Modifier::Control, letter);
}
