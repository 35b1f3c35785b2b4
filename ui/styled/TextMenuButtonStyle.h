#pragma once
// The painter of text menu items: the whole item filled in one colour with one line of text in a
// chosen font, colour, size and alignment. Nothing else: no border, focus mark or icon. It does
// not consult RenderCallback.
#include "platform/Colour.h"
#include "ui/styled/ButtonStyle.h"

#include <string>

namespace v7Controls::DropDown {

class TextMenuButtonStyle : public ButtonStyle {
public:
    // How the label lies in the item: centred, or 10 pixels in from the left or the right edge
    // (any value other than Centred and Left counts as Right).
    enum TextAlignmentEnum : int { Centred = 0, Left = 1, Right = 2 };
    static constexpr int kTextInset = 10;

    // White items with dark grey text in the theme's font.
    TextMenuButtonStyle();
    // Items in those colours, every other field at its default.
    TextMenuButtonStyle(platform::Colour backColor, platform::Colour textColor);

    // A new style with this one's two colours and every other field at its default.
    std::shared_ptr<ButtonStyle> Clone() const override;
    // Paints a TextMenuButton; raises FException for any other button.
    void PaintButton(Button& button, IGraphicsContext& g) override;

    platform::Colour BackColor = 0xFFFFFF;
    platform::Colour TextColor = 0x333333;
    // Empty: the surface's default font.
    std::string TextFont;
    // Pixels.
    int TextSize = 12;
    bool Bold = false;
    bool Italic = false;
    int TextAlignment = Centred;
    // The size a text menu gives the items it makes with this style as its inactive look.
    int Width = 100;
    int Height = 25;
};

} // namespace v7Controls::DropDown
