#pragma once
// The text button of the self-drawn interface, bevelled or as a bare link caption. Both show the
// pointing hand while the pointer is over them and raise Action when a press on them is released
// inside them (a release outside cancels the press). The bevel's fill comes from BackColor,
// brighter while hovered; a link's caption brightens from ForeColor (or takes HoverTextColor)
// while hovered. There is no pressed look; in a dialog or wizard Space or Return on the focused
// button acts as a click does.
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <optional>
#include <string>

class FlatUILabel;

namespace UIConstants {
enum class FlatUIPushButtonStyle : int { Bevel = 0, Link = 1 };
} // namespace UIConstants

class FlatUIButton : public FlatUIObject {
public:
    using Style = UIConstants::FlatUIPushButtonStyle;

    // The caption in a 12-pixel label of the default font, centred; the button is as small as
    // the caption until its owner places and sizes it.
    explicit FlatUIButton(const std::string& text);

    // The caption, the button's only child from its opening on.
    const std::shared_ptr<FlatUILabel>& Label() const { return mLabel; }
    const std::string& Text() const;
    void SetText(std::string text);
    int TextSize() const;
    void SetTextSize(int size);
    bool Underline() const;
    void SetUnderline(bool underline);

    // The caption's colour while the pointer is not over the button; given to the caption.
    platform::Colour ForeColor() const { return mForeColor; }
    void SetForeColor(platform::Colour colour);
    // A link's caption turns blue, any other black, until ForeColor is set again or (for a link)
    // the pointer leaves the button once; ForeColor itself is kept.
    Style ButtonStyle() const { return mStyle; }
    void SetButtonStyle(Style style);
    // A link's caption under the pointer: ForeColor brightened (true) or HoverTextColor (false).
    bool DeriveLabelHoverColor() const { return mDeriveLabelHoverColor; }
    void SetDeriveLabelHoverColor(bool derive) { mDeriveLabelHoverColor = derive; }
    platform::Colour HoverTextColor() const { return mHoverTextColor; }
    void SetHoverTextColor(platform::Colour colour) { mHoverTextColor = colour; }
    bool Hovered() const { return mHovered; }
    // The cursor from before the pointer entered, shown again when it leaves.
    std::optional<platform::MouseCursor> OriginalCursor() const { return mOriginalCursor; }

    // The standard box around a fill derived from BackColor: x 0.8 disabled, x 1.2 pressed,
    // x 1.25 hovered (each channel held at 255, opaque), BackColor itself otherwise.
    void DrawBevelBox(IGraphicsContext& g, BevelState state) override;

    Delegates<FlatUIButton&>& Action() { return mAction; }
    // The keyboard's click: Action.
    bool Push() override;

protected:
    bool Event_MouseDown(const MouseEvent& e) override;
    // Takes the caption as its child.
    void Event_Open() override;
    void Event_MouseEnter(const MouseEvent& e) override;
    void Event_MouseExit() override;
    void Event_MouseUp(const MouseEvent& e) override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    // The caption's colour after the style or the pointer changed it.
    void SetLabelColor(platform::Colour colour);

    std::shared_ptr<FlatUILabel> mLabel;
    platform::Colour mForeColor = 0xFFFFFF;
    Style mStyle = Style::Bevel;
    bool mDeriveLabelHoverColor = true;
    platform::Colour mHoverTextColor = 0x000000;
    bool mHovered = false;
    std::optional<platform::MouseCursor> mOriginalCursor;
    Delegates<FlatUIButton&> mAction;
};
