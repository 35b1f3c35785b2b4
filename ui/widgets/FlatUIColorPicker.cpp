#include "ui/widgets/FlatUIColorPicker.h"

#include "platform/Dialogs.h"
#include "ui/theme/UITheme.h"

void FlatUIColorPicker::SetColor(platform::Colour colour) {
    mCurrentColor = colour;
    Invalidate();
}

bool FlatUIColorPicker::Event_MouseDown(const MouseEvent&) {
    return Push();
}

bool FlatUIColorPicker::Push() {
    if (const auto chosen = platform::Dialogs().ChooseColor(kSelectColor, mCurrentColor)) {
        mCurrentColor = *chosen;
        Invalidate();
        mColorChosen.Raise(*this, mCurrentColor);
    }
    return true;
}

void FlatUIColorPicker::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(mCurrentColor);
    g.FillRect(2, 2, Width() - 4, Height() - 4);
    g.SetForeColor(UITheme::LightGrey);
    g.SetPenSize(2);
    g.DrawRect(0, 0, Width(), Height());
}
