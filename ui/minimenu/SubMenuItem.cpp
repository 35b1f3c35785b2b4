#include "ui/minimenu/SubMenuItem.h"

#include "core/types/FException.h"
#include "ui/widgets/FlatUILabel.h"

namespace {

// Builders check before adding: a widget whose handler is missing never reaches the row.
template <typename Handler> void RequireHandler(const Handler& handler, const char* builder) {
    if (!handler)
        throw FException(std::string("SubMenuItem.") + builder + ": no handler given");
}

constexpr Anchors kFollowRightEdge = Anchors::Top | Anchors::Right;

} // namespace

void SubMenuItem::Event_Open() {
    SetBlockMouse(true);
    Event_ItemOpen();
}

void SubMenuItem::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) {
    g.SetForeColor(mBGColor);
    g.FillRect(0, 0, Width(), Height());
    Event_ItemPaint(g, areas);
}

void SubMenuItem::Event_MouseEnter(const MouseEvent&) {
    Invalidate();
}

void SubMenuItem::Event_MouseExit() {
    Invalidate();
}

std::shared_ptr<FlatUILabel> SubMenuItem::AddLabel(int x, int y, const std::string& text, int size) {
    auto label = MakeLabel(x, y, text, size);
    AddChild(label);
    return label;
}

std::shared_ptr<FlatUILabel> SubMenuItem::MakeLabel(int x, int y, const std::string& text, int size) {
    auto label = std::make_shared<FlatUILabel>(text, size, "");
    label->SetLeft(x);
    label->SetTop(y);
    label->SetTextColor(kLabelColor);
    return label;
}

std::shared_ptr<FlatUISlider> SubMenuItem::AddSlider(int x, int y,
                                                     FlatUISlider::ValueChangedDelegate valueChanged) {
    auto slider = std::make_shared<FlatUISlider>();
    slider->SetLeft(x);
    slider->SetTop(y);
    slider->SetHeight(7);
    slider->SetWidth(Width() - x - 11);
    RequireHandler(valueChanged, "AddSlider");
    slider->ValueChanged().Add(std::move(valueChanged));
    slider->SetLocks(Anchors::Left | Anchors::Top | Anchors::Right);
    AddChild(slider);
    return slider;
}

std::shared_ptr<FlatUITextField>
SubMenuItem::AddTextField(int x, int y, FlatUITextField::TextChangedDelegate textChanged, int limit) {
    auto field = std::make_shared<FlatUITextField>(true);
    field->Reposition({x, y, 38, 20});
    field->SetLimitText(limit);
    field->SetAlignment(OneLineTextObject::TextAlignment::Right);
    RequireHandler(textChanged, "AddTextField");
    field->TextChanged().Add(std::move(textChanged));
    field->SetLocks(kFollowRightEdge);
    AddChild(field);
    return field;
}

std::shared_ptr<FlatUIColorPicker>
SubMenuItem::AddColorPicker(int x, int y, FlatUIColorPicker::ColorChosenDelegate colorChosen) {
    auto picker = std::make_shared<FlatUIColorPicker>();
    picker->Reposition({x, y, 38, 20});
    RequireHandler(colorChosen, "AddColorPicker");
    picker->ColorChosen().Add(std::move(colorChosen));
    picker->SetLocks(kFollowRightEdge);
    AddChild(picker);
    return picker;
}

std::shared_ptr<FlatUISegmentedControl>
SubMenuItem::AddSegmentedControl(int x, int y, int width, FlatUISegmentedControl::ActionDelegate action) {
    auto control = std::make_shared<FlatUISegmentedControl>();
    control->Reposition({x, y, width, 20});
    RequireHandler(action, "AddSegmentedControl");
    control->Action().Add(std::move(action));
    AddChild(control);
    control->SetLocks(kFollowRightEdge);
    return control;
}
