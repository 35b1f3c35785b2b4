#pragma once
// The small arrow on the top edge of a drop-down panel that points up at the button that opened
// it: the panel's light grey with a slightly darker rim, one pixel above the rim. It is exactly
// as large as its rim picture; its owner adds it and places its top edge where the tip shall be.
// Made with std::make_shared; main thread only.
#include "ui/core/FlatUIObject.h"

class ModulePointer : public FlatUIObject {
public:
    static constexpr platform::Colour kArrowColor = 0xF2F2F2;
    // The light grey with its brightness (in hue, saturation and brightness) times 0.9; on a grey
    // that scales each channel alike.
    static constexpr platform::Colour kRimColor = 0xDADADA;

    ModulePointer();

protected:
    // The rim centred at the top, then the arrow centred one pixel higher.
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
};
