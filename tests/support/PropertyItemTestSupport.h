#pragma once
// What the property-item tests share: a root holding a drop-down panel of a given width, an item
// added to it as the owners add theirs, and the user's moves on an item's widgets: dragging a
// slider's ball to a value and typing a text into a field and pressing Return.
#include "platform/SurfaceHost.h"
#include "support/FlatUIFixture.h"
#include "ui/minimenu/SubMenuPanel.h"
#include "ui/widgets/FlatUISlider.h"
#include "ui/widgets/FlatUITextField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class PropertyItemFixture : public FlatUIFixture {
protected:
    void SetUp() override {
        FlatUIFixture::SetUp();
        root = MakeRoot(600, 600);
        panel->SetWidth(300);
        root->AddChild(panel);
    }

    // A new item of the panel's width (or `width`), added to the panel, which opens it.
    template <typename Item> std::shared_ptr<Item> Add(int width = -1) {
        auto item = std::make_shared<Item>();
        item->SetWidth(width < 0 ? panel->Width() : width);
        panel->AddChild(item);
        return item;
    }

    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
    std::shared_ptr<SubMenuPanel> panel = std::make_shared<SubMenuPanel>(false);
};

// Presses the slider's ball and drags it to `value`, as the user would, through the item.
inline void DragSliderTo(FlatUIObject& item, const FlatUISlider& slider, int value) {
    const bool horizontal = slider.Height() < slider.Width();
    const int ball = horizontal ? slider.Height() : slider.Width();
    const int track = (horizontal ? slider.Width() : slider.Height()) - ball;
    const int range = slider.Maximum() - slider.Minimum();
    const int target = static_cast<int>(std::lround(double(value - slider.Minimum()) * track / range));
    const int grab = 1;
    const auto at = [&](int along) {
        return horizontal ? platform::Point{slider.Left() + along + grab, slider.Top() + 1}
                          : platform::Point{slider.Left() + 1, slider.Top() + along + grab};
    };
    ASSERT_TRUE(item.MouseDown({at(slider.SliderPosition())}));
    item.MouseDrag({at(target)});
    item.MouseUp({at(target)});
}

// Focuses the field, replaces its text by typing `text` and presses Return.
inline void TypeAndReturn(FlatUITextField& field, const std::string& text) {
    field.SetHasFocus(true);
    field.SetText("");
    for (const char c : text)
        field.KeyDown(KeyEvent{std::string(1, c), {}});
    field.KeyDown(KeyEvent{std::string(1, platform::KeyCodes::kReturn), {}});
}

// The values an item's event carried, in order.
template <typename Value> struct Reported {
    std::vector<Value> values;
    template <typename Item> auto Recorder(const Item* expectedSender) {
        return [this, expectedSender](Item& sender, Value value) {
            EXPECT_EQ(&sender, expectedSender);
            values.push_back(value);
        };
    }
};
