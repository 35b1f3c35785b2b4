#include "ui/controls/TitledFrame.h"

#include "core/drawing/IGraphicsContext.h"

void DrawTitledFrame(IGraphicsContext& g, const std::string& title, platform::Colour titleColor,
                     platform::Colour frameColor, int width, int height) {
    g.SetTextSize(12);
    const int titleWidth = static_cast<int>(g.StringWidth(title));
    g.SetForeColor(titleColor);
    g.DrawString(title, 12, 15, 0, false);
    g.SetForeColor(frameColor);
    g.DrawLine(5, 10, 9, 10);
    g.DrawLine(titleWidth + 14, 10, width - 5, 10);
    g.DrawLine(5, 10, 5, height - 10);
    g.DrawLine(width - 5, 10, width - 5, height - 10);
    g.DrawLine(5, height - 10, width - 5, height - 10);
}
