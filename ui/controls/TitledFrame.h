#pragma once
// The titled frame of the option groups and the labelled input: a rectangle from (5, 10) to
// (W - 5, H - 10) with its title at x 12, baseline 15, standing in a gap of the top edge.
#include "platform/Colour.h"

#include <string>

class IGraphicsContext;

// Draws the title at size 12 in the context's font and the frame around it, on a control of
// width x height.
void DrawTitledFrame(IGraphicsContext& g, const std::string& title, platform::Colour titleColor,
                     platform::Colour frameColor, int width, int height);
