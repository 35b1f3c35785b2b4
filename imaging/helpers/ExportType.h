#pragma once
// The kind of a gallery export. The numbers are stored with gallery orders: they never change.
#include <cstdint>

namespace GlobalDefs {

enum class EnumExportType : std::int32_t { Print = 0, Proofer = 1, Web = 3, DirectOrder = 5 };

} // namespace GlobalDefs
