#pragma once
// A flat horizontal bar that fills from the left in proportion to Value / Maximum, inside a grey
// frame with an inset shadow. Value and Maximum are plain values in any 64-bit range (byte
// counts of large copies included): setting them repaints nothing, and the fill stays inside the
// bar whatever they are.
#include "ui/core/FlatUIObject.h"
#include "ui/theme/UITheme.h"

#include <cstdint>

class FlatUIProgressBar : public FlatUIObject {
public:
    FlatUIProgressBar() = default;

    std::int64_t Value() const { return mValue; }
    void SetValue(std::int64_t value) { mValue = value; }
    std::int64_t Maximum() const { return mMaximum; }
    void SetMaximum(std::int64_t maximum) { mMaximum = maximum; }
    // The filled part's colour, the theme blue unless set.
    platform::Colour ProgressColor() const { return mProgressColor; }
    void SetProgressColor(platform::Colour colour) { mProgressColor = colour; }

    // The filled width for an inner width: 0 while Maximum is below 1, else inner x Value /
    // Maximum with the fraction dropped, Value held to 0 ... Maximum.
    static int FillWidth(int innerWidth, std::int64_t value, std::int64_t maximum);

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    std::int64_t mValue = 0;
    std::int64_t mMaximum = 0;
    platform::Colour mProgressColor = UITheme::Blue;
};
