#pragma once
// The slider item of a mini menu: a strip with an optional icon square at its left end and a
// horizontal value slider filling the rest. It raises ValueChanged with the inner slider's value
// whenever the user moves it; the inner slider is open to owners for its range, value and events;
// a press anywhere else on the item stops at the item, so it never reaches the canvas beneath.
#include "platform/Colour.h"
#include "ui/core/FlatUIObject.h"
#include "ui/minimenu/IMiniMenuItem.h"
#include "ui/widgets/FlatUISlider.h"

#include <memory>

class MiniMenuSlider : public FlatUIObject, public IMiniMenuItem {
public:
    using ValueChangedDelegate = std::function<void(MiniMenuSlider&, int)>;

    // width x height times the touch multiplier, with the inner slider (laid out when the item
    // opens) and the theme's mini-menu colours.
    MiniMenuSlider(int width, int height);

    // A copy of the picture, shown in OverlayColor at the next paint; nothing removes the icon.
    // The inner slider keeps its place until the next ResizeSlider.
    const std::shared_ptr<platform::Picture>& Image() const { return mImage; }
    void SetImage(const std::shared_ptr<platform::Picture>& picture);
    platform::Colour BackgroundColor() const { return mBackgroundColor; }
    void SetBackgroundColor(platform::Colour colour) { mBackgroundColor = colour; }
    platform::Colour OverlayColor() const { return mOverlayColor; }
    void SetOverlayColor(platform::Colour colour) { mOverlayColor = colour; }
    platform::Colour StrokeColor() const { return mStrokeColor; }
    void SetStrokeColor(platform::Colour colour) { mStrokeColor = colour; }
    // Above 0 draws the outline, always one pen wide.
    int StrokeWeight() const { return mStrokeWeight; }
    void SetStrokeWeight(int weight) { mStrokeWeight = weight; }
    const std::shared_ptr<FlatUISlider>& Slider() const { return mSlider; }

    // Puts the inner slider beside the icon square (or across the item without an icon), 7
    // pixels high around the item's middle, 5 pixels clear of each end.
    void ResizeSlider();

    Delegates<MiniMenuSlider&, int>& ValueChanged() { return mValueChanged; }

protected:
    bool Event_MouseDown(const MouseEvent&) override { return true; }
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_Resized() override { ResizeSlider(); }

private:
    void OnValueChanged(FlatUISlider& slider, int value);

    std::shared_ptr<platform::Picture> mImage;
    platform::Colour mBackgroundColor = 0;
    platform::Colour mOverlayColor = 0;
    platform::Colour mStrokeColor = 0;
    int mStrokeWeight = 0;
    std::shared_ptr<FlatUISlider> mSlider;
    Delegates<MiniMenuSlider&, int> mValueChanged;
};
