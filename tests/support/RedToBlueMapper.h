#pragma once
// A colour mapping whose effect shows at a glance: red (whatever its transparency) becomes blue,
// every other colour stays. What the tests of drawing for an export hand a context instead of a
// profile's mapping.
#include "core/drawing/ColourMapper.h"

namespace testsupport {

class RedToBlueMapper : public ColourMapper {
public:
    platform::Colour Map(platform::Colour colour) const override {
        return (colour & 0x00FFFFFFu) == 0xFF0000u ? (colour & 0xFF000000u) | 0x0000FFu : colour;
    }
};

} // namespace testsupport
