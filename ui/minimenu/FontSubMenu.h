#pragma once
// The font list that drops down below a text item's mini menu: every installed font, sorted by
// name, one 18-pixel row per font, each name drawn in the font it names. A press on a row
// reports the font's name through FontPicked. A list taller than 300 pixels is cut to 300 and
// scrolls with a thin bar at its right edge, which the mouse wheel moves too.
//
// The owner makes the panel with SizeDynamically off, sets its Width and only then shows it: the
// rows are built when the panel is opened, against the width it has then, from the fonts
// installed at that moment. Main thread only.
#include "ui/minimenu/SubMenuPanel.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <memory>
#include <string>

class FontSubMenu : public SubMenuPanel {
public:
    // The visible height of a scrolling list, and the height past which a list scrolls.
    static constexpr int kVisibleHeight = 300;
    static constexpr int kRowHeight = 18;
    static constexpr int kRowTextSize = 12;
    static constexpr int kScrollBarWidth = 10;
    static constexpr platform::Colour kScrollBarColor = 0x40FFFFFF;
    // Pixels scrolled per unit of the wheel's vertical delta.
    static constexpr int kWheelStep = 5;

    using SubMenuPanel::SubMenuPanel;

    // Adds a row naming a font: drawn in that font, left-aligned, as wide as the panel, letting
    // wheel turns through to the panel.
    virtual std::shared_ptr<SubMenuButton> AddButton(const std::string& text,
                                                     SubMenuButton::SMBDelegate callback);
    using SubMenuPanel::AddButton;
    // Stacks the rows, then moves them up by the scroll bar's value.
    void ArrangeChildren() override;

    // Raised with the name of the font whose row was pressed.
    Delegates<const std::string&>& FontPicked() { return mFontPicked; }

protected:
    void Event_Open() override;
    // Scrolls the list; always declines the turn.
    bool Event_MouseWheel(const WheelEvent& e) override;

private:
    void FontPicked(SubMenuButton& button);
    void ScrollValueChanged(FlatUIScrollbar& bar, int value);
    void AddScrollBar();

    // Made when the list is opened taller than the visible height, otherwise never.
    std::shared_ptr<FlatUIScrollbar> mFontScrollBar;
    Delegates<const std::string&> mFontPicked;
};
