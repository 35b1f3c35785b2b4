#pragma once
// Soft edges and text overlays drawn through any drawing context: shadows built from 1-pixel
// lines of translucent black, and caption bands that lay white text over a darkened strip.
// None of them saves or restores the context's colour: it stays at the last colour used
// (0xF8000000 after a shadow, white after a caption).
#include "core/drawing/IGraphicsContext.h"
#include "core/math/AABB.h"
#include "platform/Graphics.h"

#include <string>

namespace ImageHelper {

// Outline inside the rectangle, as thick as g's pen width, in g's colour.
void DrawBorder(platform::Graphics& g, int x, int y, int w, int h);

// A shadow around the box, starting on the first pixels outside it: 2 rows above, 3 columns on
// each side, 4 rows below, fading outward.
void DrawDropShadow(IGraphicsContext& g, const Math::AABB& box);
// 2 rows rising from row y (row y and the one above).
void DrawUpwardShadow(IGraphicsContext& g, int x, int y, int width);
// 3 rows falling from row y.
void DrawDownwardShadow(IGraphicsContext& g, int x, int y, int width);
// 2 columns from column x rightward.
void DrawRightwardShadow(IGraphicsContext& g, int x, int y, int height);

// A half-transparent band along the bottom of the rectangle with the text in white at its right
// end. A w or h of 0 means the context's width or height.
void OverlayCaption(IGraphicsContext& g, const std::string& text, int x, int y, int w, int h);
// A band hanging from y with the text centred across it. A width of 0 means the context's width;
// the height does not matter.
void OverlayCenteredCaption(IGraphicsContext& g, const std::string& text, int x, int y, int width,
                            int height);

} // namespace ImageHelper
