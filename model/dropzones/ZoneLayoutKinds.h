#pragma once
// How a drop zone lays out its images: the shape of its frames, where they sit, how a design
// variation spreads them and whether they run in rows or columns. The numbers are stored in the
// databases: they never change.
#include <cstdint>

namespace GlobalDefs {

enum class EnumAspectRatio : std::int32_t {
    ThreeTwo = 0,
    Square = 1,
    Original = 2,
    Portrait = 3,
    Landscape = 4,
    Any = 6
};
// Whether a shape passes a shape filter: Any passes everything, other filters only themselves.
bool AspectRatioMatches(EnumAspectRatio filter, EnumAspectRatio ratio);

enum class EnumImageAlignment : std::int32_t {
    Center = 0,
    Left = 1,
    Right = 2,
    Top = 3,
    Bottom = 4,
    Outside = 6
};
// Mirroring a page exchanges Left and Right.
EnumImageAlignment Mirrored(EnumImageAlignment alignment);

enum class EnumImageDistribution : std::int32_t { None = 0, Alternate = 1, AlternateMirrored = 2 };

enum class EnumLineStyles : std::int32_t { Rows = 0, Columns = 1 };

} // namespace GlobalDefs
