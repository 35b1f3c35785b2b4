#pragma once
// The design canvas of one brander page: it draws the page's photograph with the page's look
// (the look painter the brander registers with OrvixCanvas draws the look's overlays). Made with
// std::make_shared; main thread only.
#include "canvas/design/OrvixCanvas.h"

class BranderCanvas : public OrvixCanvas {
public:
    BranderCanvas() = default;
};
