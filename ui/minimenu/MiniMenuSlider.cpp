#include "ui/minimenu/MiniMenuSlider.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/minimenu/TouchUI.h"
#include "ui/theme/UITheme.h"

#include <algorithm>

MiniMenuSlider::MiniMenuSlider(int width, int height) {
    SetWidth(TouchUI::Scaled(width));
    SetHeight(TouchUI::Scaled(height));
    mSlider = std::make_shared<FlatUISlider>();
    mSlider->ValueChanged().Add([this](FlatUISlider& slider, int value) { OnValueChanged(slider, value); });
    mBackgroundColor = UITheme::MiniMenuColor;
    mOverlayColor = UITheme::MiniMenuTextColor;
    mStrokeColor = UITheme::MiniMenuStrokeColor;
}

void MiniMenuSlider::SetImage(const std::shared_ptr<platform::Picture>& picture) {
    // No picture means no icon: owners pass a shipped picture that may be missing, and the item
    // then shows the slider across its whole length instead of failing to be built.
    mImage = picture ? picture->Clone() : nullptr;
}

void MiniMenuSlider::ResizeSlider() {
    if (!mSlider)
        return;
    if (mImage) {
        mSlider->SetLeft(Height() + 5);
        mSlider->SetWidth(Width() - Height() - 10);
    } else {
        mSlider->SetLeft(5);
        mSlider->SetWidth(Width() - 10);
    }
    mSlider->SetTop(static_cast<int>(Height() / 2.0 - 3));
    mSlider->SetHeight(7);
}

void MiniMenuSlider::Event_Open() {
    AdoptChild(mSlider);
    ResizeSlider();
}

void MiniMenuSlider::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(mBackgroundColor);
    g.FillRect(0, 0, Width(), Height());
    if (mStrokeWeight > 0) {
        g.SetForeColor(mStrokeColor);
        g.DrawRect(0, 0, Width(), Height());
    }
    if (!mImage)
        return;
    // The icon's shape in the overlay colour: a fill of its size that takes the icon's mask.
    const auto tinted = platform::Picture::Create(mImage->Width(), mImage->Height());
    const auto pg = tinted->Graphics();
    pg->SetForeColor(mOverlayColor);
    pg->FillRect(0, 0, tinted->Width(), tinted->Height());
    if (const auto mask = mImage->CopyMask())
        tinted->ApplyMask(*mask);
    const int side = std::min(Width(), Height());
    g.DrawPicture(*tinted, 0, 0, side, side, 0, 0, mImage->Width(), mImage->Height());
}

void MiniMenuSlider::OnValueChanged(FlatUISlider&, int value) {
    mValueChanged.Raise(*this, value);
}
