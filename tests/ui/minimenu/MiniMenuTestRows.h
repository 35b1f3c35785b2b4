#pragma once
// Rows for the drop-down panel tests: a property row that takes a height when opened and lets
// tests call the builders a real property item calls.
#include "ui/minimenu/SubMenuItem.h"

#include <string>
#include <vector>

class TestRow : public SubMenuItem {
public:
    explicit TestRow(int openHeight = 0) : openHeight(openHeight) {}

    using SubMenuItem::AddColorPicker;
    using SubMenuItem::AddLabel;
    using SubMenuItem::AddSegmentedControl;
    using SubMenuItem::AddSlider;
    using SubMenuItem::AddTextField;

    int openHeight;
    // What the row's own hooks saw, in order.
    std::vector<std::string> seen;

protected:
    void Event_ItemOpen() override {
        seen.push_back(BlockMouse() ? "open after block" : "open before block");
        if (openHeight > 0)
            SetHeight(openHeight);
    }
    void Event_ItemPaint(IGraphicsContext&, const std::vector<Math::AABB>&) override {
        seen.push_back("paint");
    }
};
