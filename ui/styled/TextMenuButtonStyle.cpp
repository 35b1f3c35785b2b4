#include "ui/styled/TextMenuButtonStyle.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/types/FException.h"
#include "platform/Numbers.h"
#include "ui/styled/TextMenuButton.h"
#include "ui/theme/UITheme.h"

namespace v7Controls::DropDown {

TextMenuButtonStyle::TextMenuButtonStyle() : TextFont(UITheme::FontName) {}

TextMenuButtonStyle::TextMenuButtonStyle(platform::Colour backColor, platform::Colour textColor)
    : TextMenuButtonStyle() {
    BackColor = backColor;
    TextColor = textColor;
}

std::shared_ptr<ButtonStyle> TextMenuButtonStyle::Clone() const {
    return std::make_shared<TextMenuButtonStyle>(BackColor, TextColor);
}

void TextMenuButtonStyle::PaintButton(Button& button, IGraphicsContext& g) {
    const auto* item = dynamic_cast<const TextMenuButton*>(&button);
    if (!item)
        throw FException("The text menu style paints only text menu items");
    const int w = button.Width();
    const int h = button.Height();
    g.SetForeColor(BackColor);
    g.FillRect(0, 0, w, h);
    const auto& label = item->Label();
    if (label.empty())
        return;
    g.SetTextFont(TextFont);
    g.SetForeColor(TextColor);
    g.SetTextUnit(FontUnits::Pixel);
    g.SetTextSize(TextSize);
    g.SetBold(Bold);
    g.SetItalic(Italic);
    double x = kTextInset;
    if (TextAlignment == Centred)
        x = w / 2.0 - g.StringWidth(label) / 2;
    else if (TextAlignment != Left)
        x = w - g.StringWidth(label) - kTextInset;
    const double y = h / 2.0 - g.TextHeight() / 2.0 + g.TextAscent();
    g.DrawString(label, platform::TruncateToInt32(x), platform::TruncateToInt32(y), 0, false);
}

} // namespace v7Controls::DropDown
