#pragma once
// A flat object with the spacing, alignment and hover state that list rows and list boxes use:
// the base of every entry a list box shows, of the row container and of the list box itself.
// The properties are stored values: setting one neither lays out nor repaints.
#include "ui/core/FlatUIObject.h"
#include "ui/lists/UIConstants.h"

#include <string>

class FlatUIControl : public FlatUIObject {
public:
    // The text an owner shows for the control: the class's full name (namespaces included) unless
    // a subclass gives its own.
    virtual std::string ToString() const;

    platform::Colour BorderColor() const { return mBorderColor; }
    void SetBorderColor(platform::Colour colour) { mBorderColor = colour; }
    // Pixels; drawn by subclasses that draw a border.
    int BorderThickness() const { return mBorderThickness; }
    void SetBorderThickness(int thickness) { mBorderThickness = thickness; }
    UIConstants::HorizontalAlignment HorizontalAlignment() const { return mHorizontalAlignment; }
    void SetHorizontalAlignment(UIConstants::HorizontalAlignment alignment) {
        mHorizontalAlignment = alignment;
    }
    UIConstants::VerticalAlignment VerticalAlignment() const { return mVerticalAlignment; }
    void SetVerticalAlignment(UIConstants::VerticalAlignment alignment) { mVerticalAlignment = alignment; }
    // Set by the list box on a row and its entry while the pointer is over the row.
    bool IsMouseOver() const { return mIsMouseOver; }
    void SetIsMouseOver(bool over) { mIsMouseOver = over; }
    // Pixels kept outside the control.
    int Margin() const { return mMargin; }
    void SetMargin(int margin) { mMargin = margin; }
    // Pixels between the control's edge and its content.
    int Padding() const { return mPadding; }
    void SetPadding(int padding) { mPadding = padding; }

protected:
    // For subclasses only: neither rows nor list boxes act on it.
    bool AbsorbsClick() const { return mAbsorbsClick; }
    void SetAbsorbsClick(bool absorbs) { mAbsorbsClick = absorbs; }

private:
    bool mAbsorbsClick = false;
    platform::Colour mBorderColor = 0x00000000;
    int mBorderThickness = 0;
    UIConstants::HorizontalAlignment mHorizontalAlignment = UIConstants::HorizontalAlignment::Stretch;
    bool mIsMouseOver = false;
    int mMargin = 0;
    int mPadding = 0;
    UIConstants::VerticalAlignment mVerticalAlignment = UIConstants::VerticalAlignment::Stretch;
};
