#pragma once
// A box control over a recorded item on a 400 x 300 parent, driven by presses, drags and releases
// in the parent's coordinates as the flat tree delivers them.
#include "canvas/controls/CanvasBoxControl.h"
#include "platform/Desktop.h"
#include "ui/core/FlatUIObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace boxfixtures {

// Applies what the box reports to its item, as the item controls do, and records it.
class ItemBox : public CanvasBoxControl {
public:
    explicit ItemBox(platform::Rect item) : item(item) {}

    void ResyncPosition() override { ResetPosition(item.Left, item.Top, item.Width, item.Height); }

    using CanvasBoxControl::Offset;
    using CanvasBoxControl::SetSideHandles;

    platform::Rect item;
    std::vector<platform::Rect> corners;
    std::vector<std::pair<std::string, Math::Vector2D>> sides;
    std::vector<std::string> events;
    int frameDoubleClicks = 0;

protected:
    void Event_CornerDragged(int left, int top, int width, int height) override {
        corners.push_back({left, top, width, height});
        item = {left, top, width, height};
    }
    void Event_SideDragged(const std::string& side, const Math::Vector2D& delta) override {
        sides.emplace_back(side, delta);
        item.Left += static_cast<int>(delta.X);
        item.Top += static_cast<int>(delta.Y);
    }
    void Event_CornerMouseDown() override { events.push_back("CornerMouseDown"); }
    void Event_SideMouseDown() override { events.push_back("SideMouseDown"); }
    void Event_FrameDoubleClicked() override { ++frameDoubleClicks; }
    void Event_BoxMouseUp(int, int) override {
        events.push_back(std::string("MouseUp:") + (DragCorner() ? "corner" : "") + DragSide());
    }
    void Event_Open() override { events.push_back("Open"); }
    void AddMenuItems() override { events.push_back("AddMenuItems"); }
    void RefreshButtons() override { events.push_back("RefreshButtons"); }
};

class BoxTest : public ::testing::Test {
protected:
    BoxTest() {
        parent->SetWidth(400);
        parent->SetHeight(300);
    }
    ~BoxTest() override { platform::SetHeldModifierKeysForTesting(std::nullopt); }

    // The box over the item, added to the parent (which opens it and lays it out).
    std::shared_ptr<ItemBox> Show(platform::Rect item) {
        auto box = std::make_shared<ItemBox>(item);
        parent->AddChild(box);
        return box;
    }
    static void Hold(bool shift, bool option) {
        platform::ModifierKeys keys;
        keys.Shift = shift;
        keys.Option = option;
        platform::SetHeldModifierKeysForTesting(keys);
    }
    // Press at `from`, drag through `to`, release there; points in the parent's coordinates.
    void Drag(platform::Point from, std::initializer_list<platform::Point> to) {
        parent->MouseDown({from});
        platform::Point last = from;
        for (const auto& p : to) {
            parent->MouseDrag({p});
            last = p;
        }
        parent->MouseUp({last});
    }

    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
};

} // namespace boxfixtures
