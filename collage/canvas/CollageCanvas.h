#pragma once
// The design canvas of one blog-collage page: the page's height follows its first drop zone's
// laid-out height, so a collage is as tall as its photographs make it at the width it is given.
// Made with std::make_shared; main thread only.
#include "canvas/design/OrvixCanvas.h"

class CollageCanvas : public OrvixCanvas {
public:
    CollageCanvas();
};
