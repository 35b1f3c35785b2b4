#pragma once
// A small item that shows a label in bold followed by a count in parentheses in grey, such as a
// keyword's name and the number of images that carry it: the visible label of the image filter
// panel's entries. It only paints: the label starts at its left edge, the count 3 pixels after the
// label's measured width; nothing is elided. An empty label shows only the fill, not even the
// count. Made 140 x 20 and never resized by the program. Main thread only.
#include "ui/core/FlatUIObject.h"

#include <cstdint>
#include <string>

class ObjectCountDataTemplate : public FlatUIObject {
public:
    inline static constexpr int kWidth = 140;
    inline static constexpr int kHeight = 20;
    inline static constexpr double kTextSize = 12;
    // Between the label and the count.
    inline static constexpr int kCountGap = 3;

    ObjectCountDataTemplate(std::string label, std::int32_t count);

    // The text as shown: the upper-case form of the label while Uppercase is on. Every set
    // repaints, changed or not.
    const std::string& Label() const { return mLabel; }
    void SetLabel(std::string label);
    // The label as last set, in the case it was set in.
    const std::string& OriginalLabel() const { return mOriginalLabel; }
    std::int32_t Count() const { return mCount; }
    // Repaints, changed or not.
    void SetCount(std::int32_t count);
    bool Uppercase() const { return mUppercase; }
    // Shows the label again from OriginalLabel in the new case.
    void SetUppercase(bool uppercase);
    platform::Colour LabelColor() const { return mLabelColor; }
    void SetLabelColor(platform::Colour colour) { mLabelColor = colour; }

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) override { HandlePaint(g); }
    virtual void HandlePaint(IGraphicsContext& g);

private:
    platform::Colour mLabelColor = 0x000000;
    std::int32_t mCount = 0;
    std::string mLabel;
    bool mUppercase = false;
    std::string mOriginalLabel;
};
