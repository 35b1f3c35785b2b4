#pragma once
// The drawing state of a context as one value: what every drawing operation reads and none
// changes. Contexts that draw through a platform graphics hand it over with ApplyTo, and the
// temporary pictures in which shapes and text are rasterised take it the same way.
#include "platform/Colour.h"

#include <cstdint>
#include <string>

namespace platform {
class Graphics;
}

// The unit of a text size. Pictures have 72 points per inch, so every unit draws a size as that
// many pixels; the unit is kept so that callers read back what they set.
enum class FontUnits : std::uint8_t { Default = 0, Pixel = 1, Point = 2, Inch = 3, Millimeter = 4 };

struct GraphicsState {
    // Of every line, outline, fill and text.
    platform::Colour foreColor = platform::kBlack;
    // Thickness of lines and outlines, in pixels.
    int penSize = 1;
    // Extra transparency of what is drawn: 0 opaque to 1 invisible.
    double transparency = 0;
    // "System" and "" are the interface font.
    std::string textFont = "System";
    // In textUnit; 0 is the platform's default size.
    double textSize = 0;
    FontUnits textUnit = FontUnits::Default;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const GraphicsState&) const = default;

    // The text style (font, size and flags) onto the graphics; colour, pen and transparency stay.
    void ApplyTextTo(platform::Graphics& graphics) const;
    // All of it. The graphics counts transparency in percent and holds no font unit.
    void ApplyTo(platform::Graphics& graphics) const;
    // The graphics' text style, and all of its settings; the font unit is left alone. A graphics
    // keeps what it is given in range (pens of 1 pixel and more, sizes not negative), so a state
    // applied and loaded back holds what the graphics draws with.
    void LoadTextFrom(const platform::Graphics& graphics);
    void LoadFrom(const platform::Graphics& graphics);
};
