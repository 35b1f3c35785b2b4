#pragma once
// The text a key arrived with, as tests name keys: the code of a key that types no character,
// what was typed, or the character a chord carries (the modifiers say which it was).
#include "platform/KeyPress.h"

#include <string>

namespace testsupport {

inline std::string KeyText(const platform::KeyPress& key) {
    if (const auto code = key.Named())
        return std::string(1, static_cast<char>(code));
    return key.Chorded() ? key.Chord() : key.Typed();
}

} // namespace testsupport
