#pragma once
// The mark of a damaged photograph (Image::IsDamaged): "DAMAGED" in white on red, over the top
// left of wherever the photograph is shown for output (film strip and grid cells, brander planner
// tiles, collage and wall canvases), and the tooltip that says what is wrong and what to do.
#include "platform/Colour.h"

#include <memory>
#include <string>

class IGraphicsContext;
class Image;

namespace DamagedBadge {

inline constexpr const char* kMark = "DAMAGED";
// "{0}": the photograph's file name; "{1}": what the decoder found.
inline constexpr const char* kTooltip =
    "{0} is damaged: part of its picture could not be read from the file and is shown grey. "
    "Copy the photograph from the camera's card again, then Update it. ({1})";
inline constexpr platform::Colour kColor = 0xC0392B;
// How far the mark stands from the corner it is drawn at.
inline constexpr int kInset = 4;

// Draws the mark with its top left at (left, top), in g's coordinates; leaves g's colour, size
// and weight of text as it found them.
void Draw(IGraphicsContext& g, int left, int top);
// Draws the mark kInset inside the corner when the image is damaged, unless the picture is drawn
// for a file (RenderSettings::DeliveryScope); answers whether it did.
bool DrawIfDamaged(IGraphicsContext& g, const std::shared_ptr<Image>& image, int left, int top);
std::string Tooltip(const Image& image);

} // namespace DamagedBadge
