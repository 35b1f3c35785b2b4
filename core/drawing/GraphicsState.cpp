#include "core/drawing/GraphicsState.h"

#include "platform/Graphics.h"

void GraphicsState::ApplyTextTo(platform::Graphics& graphics) const {
    graphics.SetTextFont(textFont);
    graphics.SetTextSize(textSize);
    graphics.SetBold(bold);
    graphics.SetItalic(italic);
    graphics.SetUnderline(underline);
}

void GraphicsState::ApplyTo(platform::Graphics& graphics) const {
    graphics.SetForeColor(foreColor);
    graphics.SetPenWidth(penSize);
    graphics.SetTransparency(transparency * 100.0);
    ApplyTextTo(graphics);
}

void GraphicsState::LoadTextFrom(const platform::Graphics& graphics) {
    textFont = graphics.TextFont();
    textSize = graphics.TextSize();
    bold = graphics.Bold();
    italic = graphics.Italic();
    underline = graphics.Underline();
}

void GraphicsState::LoadFrom(const platform::Graphics& graphics) {
    foreColor = graphics.ForeColor();
    penSize = graphics.PenWidth();
    transparency = graphics.Transparency() / 100.0;
    LoadTextFrom(graphics);
}
