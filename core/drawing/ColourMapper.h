#pragma once
// Maps the colours the program draws itself, which are designed in sRGB, into the colour space of
// the picture they are drawn onto (an export's profile). Photographs are not colours of the
// program: they keep their own conversion. The transparency byte passes through unchanged.
//
// A mapper may be used by several threads at once.
#include "platform/Colour.h"

class ColourMapper {
public:
    virtual ~ColourMapper() = default;
    virtual platform::Colour Map(platform::Colour colour) const = 0;
};
