#include "ui/core/FlatUIEvents.h"

#include "platform/SurfaceHost.h"

// The first character's Unicode value, read from its UTF-8 bytes; a broken sequence gives its
// first byte.
std::int32_t KeyEvent::CharCode() const {
    if (Key.empty())
        return 0;
    const auto byte = [this](std::size_t i) { return static_cast<unsigned char>(Key[i]); };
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
    if (static_cast<std::size_t>(length) > Key.size())
        return lead;
    for (int i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return lead;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    return code;
}

// The desktop's codes of Return, of a line feed some keyboards send for it, and of the number
// pad's Enter.
bool KeyEvent::IsReturn() const {
    const std::int32_t code = CharCode();
    return code == '\r' || code == '\n' || code == platform::KeyCodes::kEnter;
}

bool KeyEvent::Plain() const {
    using Modifier = GlobalDefs::EnumKeyboardModifier;
    return !Has(Modifier::Command) && !Has(Modifier::Control) && !Has(Modifier::Alt) &&
           !Has(Modifier::Option);
}

bool KeyEvent::IsChord(GlobalDefs::EnumKeyboardModifier modifier, char letter) const {
    const char upper = static_cast<char>(letter - 'a' + 'A');
    return Has(modifier) && Key.size() == 1 && (Key[0] == letter || Key[0] == upper);
}

bool KeyEvent::IsCommandChord(char letter) const {
    using Modifier = GlobalDefs::EnumKeyboardModifier;
    return IsChord(Modifier::Command, letter) || IsChord(Modifier::Control, letter);
}
