#pragma once
// The upload manager's progress bar: the standard bevelled box, filled from the left in the
// theme blue in proportion to its value. The fill reaches the bar's whole width at 96, not 100,
// so that an order's bar looks full before its last file is confirmed. No text, no input.
//
// Main thread only, as every flat object.
#include "ui/core/FlatUIObject.h"
#include "ui/theme/UITheme.h"

class OrvixDirectProgressBar : public FlatUIObject {
public:
    static constexpr platform::Colour kFillColor = UITheme::Blue;
    // The value at which the fill spans the whole bar.
    static constexpr int kFullAt = 96;

    // A percentage, 0 to 100.
    int Value() const { return mValue; }
    // Stores the value held to 0..100 and repaints, also when it did not change.
    void SetValue(int value);
    // The width of the fill for the current value: never wider than the bar.
    int FillWidth() const;

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    int mValue = 0;
};
