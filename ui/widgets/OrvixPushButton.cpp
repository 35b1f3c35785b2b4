#include "ui/widgets/OrvixPushButton.h"

#include "core/math/Math.h"
#include "core/types/InterfaceColors.h"
#include "ui/widgets/FlatUILabel.h"

OrvixPushButton::OrvixPushButton(const std::string& text)
    : FlatUIPushButton(text), mBackgroundColor(GlobalDefs::ButtonBackgroundColor().value),
      mHoverColor(GlobalDefs::kAccentGreen.value),
      mStrokeColor(
          Math::LerpColor(GlobalDefs::ButtonBackgroundColor(), GlobalDefs::DarkPanelBackColor(), 0.5).value) {
    Label()->SetFont("");
    Label()->SetTextColor(GlobalDefs::LabelTextColor().value);
}

void OrvixPushButton::DrawBevelBox(IGraphicsContext& g, BevelState state) {
    platform::Colour fill = mBackgroundColor;
    platform::Colour frame = mStrokeColor;
    if (state == BevelState::Pressed) {
        fill = Math::LerpColor(Color(mHoverColor), Color(0x000000), 0.2).value;
        frame = mBackgroundColor;
    } else if (state == BevelState::Hovered) {
        fill = mHoverColor;
        frame = mBackgroundColor;
    }
    g.SetPenSize(mStrokeWidth);
    g.SetForeColor(fill);
    g.FillRect(0, 0, Width(), Height());
    g.SetForeColor(frame);
    g.DrawRect(0, 0, Width(), Height());
}
