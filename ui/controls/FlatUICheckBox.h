#pragma once
// The check box of the self-drawn interface: a square box of CheckSize pixels with a one-line
// caption to its left (TextLeft) or right (TextRight), toggled by a press anywhere on the control,
// or in a dialog or wizard by Space while it has the focus.
// The box is a filled square with an outline and a smaller inner square that shows the selected
// (dark) and hovered (light) states. The control is CheckSize high and as wide as its caption,
// the box and 10 pixels; setting the caption, its font or its size sizes it again.
//
// A subclass may replace the four drawing and measuring steps; every use of them goes through
// the virtual call.
#include "ui/core/FlatUIObject.h"

#include <string>

class FlatUICheckBox : public FlatUIObject {
public:
    enum class TextPlacementEnum : int { TextLeft = 0, TextRight = 1 };

    // The font that leaves the painting context's own font in place: no installed font has it.
    inline static const std::string kDefaultTextFont = "\"\"\"System\"\"\"";

    FlatUICheckBox(const std::string& text, int checkSize);

    // Text, TextFont and TextSize size the control again (Width = caption + box + 10).
    const std::string& Text() const { return mText; }
    virtual void SetText(std::string text);
    // Used only when a font of that name is installed.
    const std::string& TextFont() const { return mTextFont; }
    virtual void SetTextFont(std::string font);
    int TextSize() const { return mTextSize; }
    virtual void SetTextSize(int size);
    // The caption's and the outline's colour; repaints.
    platform::Colour TextColor() const { return mTextColor; }
    virtual void SetTextColor(platform::Colour colour);
    // The box's fill, and the inner square's colour in neither state; repaints.
    platform::Colour CheckOutlineColor() const { return mCheckOutlineColor; }
    virtual void SetCheckOutlineColor(platform::Colour colour);
    bool Selected() const { return mSelected; }
    // A change repaints and raises SelectedChanged; the same value does nothing.
    virtual void SetSelected(bool selected);
    // Set the state and repaint without SelectedChanged.
    virtual void SilentSelect();
    virtual void SilentDeselect();
    // Shown from the next repaint; the size stays.
    TextPlacementEnum TextPlacement() const { return mTextPlacement; }
    void SetTextPlacement(TextPlacementEnum placement) { mTextPlacement = placement; }
    bool Hovered() const { return mHovered; }

    // The keyboard's press: toggles, as a press does.
    bool Push() override;

    Delegates<FlatUICheckBox&>& SelectedChanged() { return mSelectedChanged; }

protected:
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseEnter(const MouseEvent& e) override;
    void Event_MouseExit() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

    // The box at x 0 (TextRight) or after the caption (TextLeft; measures the caption again).
    virtual void DrawCheckBox(IGraphicsContext& g);
    // The caption on one line at the baseline of the last measuring.
    virtual void DrawText(IGraphicsContext& g);
    // The caption's width on one line, measured off-screen; also sets the baseline from the
    // caption's height wrapped at 500 pixels.
    virtual int MeasureText();
    // The caption's font (when installed), size and colour onto g.
    virtual void PrepareText(IGraphicsContext& g);

    int CheckSize() const { return mCheckSize; }
    int Baseline() const { return mBaseline; }

private:
    void SizeToText();

    std::string mText;
    platform::Colour mTextColor = 0xFFFFFF;
    std::string mTextFont = kDefaultTextFont;
    int mTextSize = 12;
    platform::Colour mCheckOutlineColor = 0xFFFFFF;
    bool mSelected = false;
    TextPlacementEnum mTextPlacement = TextPlacementEnum::TextLeft;
    int mCheckSize = 0;
    int mBaseline = 0;
    bool mHovered = false;
    Delegates<FlatUICheckBox&> mSelectedChanged;
};
