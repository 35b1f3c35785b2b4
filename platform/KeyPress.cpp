#include "platform/KeyPress.h"

#include <utility>

namespace platform {
namespace {

const std::string kNone;

// The first character's Unicode value, read from its UTF-8 bytes; a broken sequence gives its
// first byte.
std::int32_t FirstCharacter(const std::string& text) {
    if (text.empty())
        return 0;
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    int length = 1;
    std::int32_t code = lead;
    if (lead >= 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else if (lead >= 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xC0) {
        length = 2;
        code = lead & 0x1F;
    }
    if (static_cast<std::size_t>(length) > text.size())
        return lead;
    for (int i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return lead;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    return code;
}

} // namespace

KeyPress::KeyPress(std::string key, ModifierKeys held) : mKey(std::move(key)), mHeld(held) {}

// A control code counts only alone: an input method's text never starts a named key.
std::int32_t KeyPress::Named() const {
    if (mKey.size() != 1)
        return 0;
    const auto code = static_cast<unsigned char>(mKey[0]);
    return code < 32 || code == KeyCodes::kDelete ? code : 0;
}

const std::string& KeyPress::Typed() const {
    return mKey.empty() || Named() != 0 || Chorded() ? kNone : mKey;
}

std::int32_t KeyPress::TypedCode() const {
    return FirstCharacter(Typed());
}

const std::string& KeyPress::Chord() const {
    return mKey.empty() || Named() != 0 || !Chorded() ? kNone : mKey;
}

bool KeyPress::IsChordOf(char letter) const {
    const std::string& chord = Chord();
    const char upper = static_cast<char>(letter - 'a' + 'A');
    return chord.size() == 1 && (chord[0] == letter || chord[0] == upper);
}

std::string KeyPress::Described() const {
    std::string held;
    for (const auto& [down, name] : {std::pair{mHeld.Command, "Command+"}, std::pair{mHeld.Option, "Option+"},
                                     std::pair{mHeld.Control, "Control+"}, std::pair{mHeld.Shift, "Shift+"}})
        if (down)
            held += name;
    if (const std::int32_t code = Named())
        return held + "code " + std::to_string(code);
    return held + mKey;
}

} // namespace platform
