#include "model/page/DamagedBadge.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/drawing/RenderSettings.h"
#include "core/extensions/TextExtensions.h"
#include "model/project/Image.h"

namespace DamagedBadge {

namespace {
constexpr double kTextSize = 10;
constexpr int kHeight = 16;
constexpr int kPadding = 4;
constexpr int kBaseline = 12;
constexpr platform::Colour kTextColour = 0xFFFFFF;
} // namespace

void Draw(IGraphicsContext& g, int left, int top) {
    const bool bold = g.Bold();
    const double size = g.TextSize();
    const auto colour = g.ForeColor();
    g.SetBold(true);
    g.SetTextSize(kTextSize);
    const int width = static_cast<int>(g.StringWidth(kMark)) + 2 * kPadding;
    g.SetForeColor(kColor);
    g.FillRect(left, top, width, kHeight);
    g.SetForeColor(kTextColour);
    g.DrawString(kMark, left + kPadding, top + kBaseline);
    g.SetBold(bold);
    g.SetTextSize(size);
    g.SetForeColor(colour);
}

bool DrawIfDamaged(IGraphicsContext& g, const std::shared_ptr<Image>& image, int left, int top) {
    // The mark tells the photographer; a picture delivered to a client or a lab never carries it.
    if (!image || !image->IsDamaged() || RenderSettings::RenderingForDelivery())
        return false;
    Draw(g, left + kInset, top + kInset);
    return true;
}

std::string Tooltip(const Image& image) {
    return Extensions::ReplaceFirst(Extensions::ReplaceFirst(kTooltip, "{0}", image.FileName()), "{1}",
                                    image.Damage());
}

} // namespace DamagedBadge
