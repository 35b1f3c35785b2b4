#include "ui/minimenu/MiniMenu.h"

#include "core/math/Math.h"
#include "core/types/FException.h"
#include "ui/assets/StyledButtonPictures.h"
#include "ui/core/ScopedFlag.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/minimenu/MiniMenuSlider.h"
#include "ui/minimenu/TouchUI.h"
#include "ui/theme/UITheme.h"

#include <utility>

namespace {
constexpr int kButtonSize = 32;

template <typename Delegate> void RequireDelegate(const Delegate& delegate, const char* builder) {
    if (!delegate)
        throw FException(std::string("MiniMenu.") + builder + ": nil delegate");
}
} // namespace

MiniMenu::MiniMenu(int left, int top) {
    SetLeft(left);
    SetTop(top);
    mOriginalLeft = Left();
    mOriginalTop = Top();
    SetWidth(TouchUI::Scaled(29));
    SetHeight(TouchUI::Scaled(22));
    mSpacing = 4;
}

template <typename Button> std::shared_ptr<Button> MiniMenu::NewButton() const {
    return std::make_shared<Button>(kButtonSize, kButtonSize);
}

void MiniMenu::AddImageButton(std::shared_ptr<platform::Picture> picture, ActionDelegate action,
                              std::string toolTip, bool useOverlay) {
    RequireDelegate(action, "AddImageButton");
    const auto button = NewButton<MiniMenuButton>();
    button->SetImage(std::move(picture));
    button->SetUseOverlay(useOverlay);
    button->Action().Add(std::move(action));
    button->SetToolTip(std::move(toolTip));
    AddChild(button);
}

void MiniMenu::AddTextButton(std::string caption, ActionDelegate action, std::string toolTip) {
    RequireDelegate(action, "AddTextButton");
    const auto button = NewButton<MiniMenuButton>();
    button->Action().Add(std::move(action));
    button->SetToolTip(std::move(toolTip));
    button->SetText(std::move(caption));
    AddChild(button);
}

void MiniMenu::AddImageTextButton(std::shared_ptr<platform::Picture> picture, std::string caption,
                                  ActionDelegate action, std::string toolTip) {
    RequireDelegate(action, "AddImageTextButton");
    const auto button = NewButton<MiniMenuButton>();
    button->SetImage(std::move(picture));
    button->Action().Add(std::move(action));
    button->SetToolTip(std::move(toolTip));
    button->SetText(std::move(caption));
    AddChild(button);
}

void MiniMenu::AddColorButton(platform::Colour colour, ColorDelegate picked, std::string toolTip) {
    RequireDelegate(picked, "AddColorButton");
    const auto button = NewButton<MiniMenuColorButton>();
    button->SetSelectedColor(colour);
    button->SetToolTip(std::move(toolTip));
    button->ColorPicked().Add(std::move(picked));
    AddChild(button);
}

void MiniMenu::AddCloseButton(ActionDelegate action, std::string toolTip) {
    RequireDelegate(action, "AddCloseButton");
    const auto button = NewButton<MiniMenuButton>();
    button->SetImage(AssetLibrary::TextClose());
    button->SetToolTip(std::move(toolTip));
    button->SetNormalColor(UITheme::MiniMenuTextColor);
    button->SetOverlayColor(UITheme::MiniMenuColor);
    button->SetStrokeWeight(0);
    button->SetMouseOverColor(Math::LerpColor(Color(0x333333), Color(0xFFFFFF), 0.2).value);
    button->SetMouseDownColor(Math::LerpColor(Color(0x333333), Color(0x000000), 0.5).value);
    button->Action().Add(std::move(action));
    AddChild(button);
}

void MiniMenu::AddSlider(std::shared_ptr<platform::Picture> picture, int minimum, int maximum,
                         SliderDelegate valueChanged, FlatUIObject::DoubleClickDelegate doubleClick,
                         std::string toolTip) {
    RequireDelegate(valueChanged, "AddSlider");
    const auto slider = std::make_shared<MiniMenuSlider>(128, kButtonSize);
    slider->SetImage(std::move(picture));
    slider->Slider()->SetMinimum(minimum);
    slider->Slider()->SetMaximum(maximum);
    slider->SetToolTip(std::move(toolTip));
    slider->SetHeight(Height());
    slider->ValueChanged().Add(std::move(valueChanged));
    if (doubleClick)
        slider->Slider()->DoubleClickHandlers().Add(std::move(doubleClick));
    FlatUIObject::AddChild(slider);
}

void MiniMenu::Event_Moved() {
    if (!mReanchoring)
        ArrangeChildren();
}

void MiniMenu::Reanchor(int left, int top) {
    // The move the arrangement makes must not arrange the menu again.
    const ScopedFlag reanchoring(mReanchoring);
    SetLeft(left);
    SetTop(top);
}

void MiniMenu::ArrangeChildren() {
    if (mHorizontal)
        ArrangeRow();
    else
        ArrangeColumn();
    for (const auto& child : Children())
        child->Invalidate();
}

// The two arrangements mirror each other; each item's place follows the length laid out so far.
// The gap test is on the position in the children, not on the last laid-out item, so a hidden or
// foreign last child leaves a trailing gap: owners' layouts rely on that length.
void MiniMenu::ArrangeRow() {
    const int left0 = Left();
    const int width0 = Width();
    SetWidth(0);
    const auto children = Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const auto& child = children[i];
        if (!dynamic_cast<IMiniMenuItem*>(child.get()) || !child->Visible())
            continue;
        child->SetTop(0);
        child->SetLeft(Width());
        if (const auto button = std::dynamic_pointer_cast<MiniMenuButton>(child))
            button->ScaleToHeight(Height());
        else
            child->SetHeight(Height());
        SetWidth(Width() + child->Width() + (i + 1 < children.size() ? mSpacing : 0));
    }
    const auto locks = Locks();
    const bool lockLeft = HasAnchor(locks, Anchors::Left);
    const bool lockRight = HasAnchor(locks, Anchors::Right);
    if (mCentered || (lockLeft && lockRight))
        Reanchor(static_cast<int>(mOriginalLeft - Width() / 2.0), Top());
    else if (lockRight)
        Reanchor(left0 + width0 - Width(), Top());
}

void MiniMenu::ArrangeColumn() {
    const int top0 = Top();
    const int height0 = Height();
    SetHeight(0);
    const auto children = Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const auto& child = children[i];
        if (!dynamic_cast<IMiniMenuItem*>(child.get()) || !child->Visible())
            continue;
        child->SetLeft(0);
        child->SetTop(Height());
        if (const auto button = std::dynamic_pointer_cast<MiniMenuButton>(child))
            button->ScaleToWidth(Width());
        else
            child->SetWidth(Width());
        SetHeight(Height() + child->Height() + (i + 1 < children.size() ? mSpacing : 0));
    }
    const auto locks = Locks();
    const bool lockTop = HasAnchor(locks, Anchors::Top);
    const bool lockBottom = HasAnchor(locks, Anchors::Bottom);
    if (mCentered || (lockTop && lockBottom))
        Reanchor(Left(), static_cast<int>(mOriginalTop - Height() / 2.0));
    else if (lockBottom)
        Reanchor(Left(), top0 + height0 - Height());
}
