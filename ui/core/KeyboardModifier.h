#pragma once
// The modifier keys that go with every key press and release of the flat interface.
#include <cstdint>

namespace GlobalDefs {

enum class EnumKeyboardModifier : std::int32_t { Control = 1, Shift = 2, Alt = 3, Command = 4, Option = 5 };

} // namespace GlobalDefs
