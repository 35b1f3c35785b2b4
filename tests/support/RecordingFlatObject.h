#pragma once
// A flat interface object that records every hook the tree raises on it, as "name Event" lines in
// a log it may share with other objects (so orders across objects show), keeps the arguments of
// the last ones, and answers the Boolean hooks as a test sets them. It can fill itself in a
// colour when painted.
#include "ui/core/FlatUIObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

using EventLog = std::vector<std::string>;

class RecordingFlatObject : public FlatUIObject {
public:
    explicit RecordingFlatObject(std::string name,
                                 std::shared_ptr<EventLog> log = std::make_shared<EventLog>())
        : name(std::move(name)), log(std::move(log)) {
        // It records the ticks too, so it takes them as an object that animates does.
        SetWantsTicks(true);
    }

    // A child of `parent` at `bounds`, sharing the parent's log.
    static std::shared_ptr<RecordingFlatObject> AddTo(const std::shared_ptr<FlatUIObject>& parent,
                                                      std::string name, platform::Rect bounds,
                                                      std::shared_ptr<EventLog> log);

    std::string name;
    std::shared_ptr<EventLog> log;

    // Answers of the Boolean hooks.
    bool takeMouseDown = false;
    bool takeWheel = false;
    bool takeKeys = false;
    bool takeDragEnter = false;
    bool takeDragOver = false;
    bool takeDrop = false;
    // Builds a menu with this item when set; takes the chosen item when takeMenuAction.
    std::string menuItem;
    bool takeMenuAction = false;
    // Filled over its whole area when painted, when its transparency byte is below 0xFF.
    platform::Colour fill = 0xFF000000;
    // Runs inside the Paint hook, after the fill.
    std::function<void(IGraphicsContext&)> onPaint;
    // Runs inside the PrepareToPaint hook (which records nothing).
    std::function<void()> onPrepare;

    // What the hooks received last, and every paint's areas.
    platform::Point lastPosition;
    std::vector<KeyEvent> keys;
    std::vector<std::vector<Math::AABB>> paintedAreas;
    std::vector<double> ticks;
    std::shared_ptr<platform::MenuItem> chosenItem;
    // Left and Top as the Paint hook read them.
    platform::Point positionWhilePainting;

    // How many times the object raised the event ("MouseDown", "Paint", ...).
    int Count(const std::string& event) const;
    // The log lines of this object alone, without its name.
    std::vector<std::string> Events() const;

    using FlatUIObject::AlreadyInvalid;
    using FlatUIObject::MouseIsOver;

protected:
    void Event_Open() override { Record("Open"); }
    void Event_Close() override { Record("Close"); }
    void Event_Closed() override { Record("Closed"); }
    void Event_Moved() override { Record("Moved"); }
    void Event_Resized() override { Record("Resized"); }
    void Event_Hidden() override { Record("Hidden"); }
    void Event_Revealed() override { Record("Revealed"); }
    void Event_PrepareToPaint() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_Tick(double dt) override;
    void Event_FocusGained() override { Record("FocusGained"); }
    void Event_FocusLost() override { Record("FocusLost"); }
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseDrag(const MouseEvent& e) override { Record("MouseDrag", e.Position); }
    void Event_MouseUp(const MouseEvent& e) override { Record("MouseUp", e.Position); }
    void Event_ChildMouseUp(const MouseEvent& e) override { Record("ChildMouseUp", e.Position); }
    void Event_DoubleClick(const MouseEvent& e) override { Record("DoubleClick", e.Position); }
    void Event_MouseEnter(const MouseEvent& e) override { Record("MouseEnter", e.Position); }
    void Event_MouseMove(const MouseEvent& e) override { Record("MouseMove", e.Position); }
    void Event_MouseExit() override { Record("MouseExit"); }
    bool Event_MouseWheel(const WheelEvent& e) override;
    void Event_ClickedElsewhere() override { Record("ClickedElsewhere"); }
    bool Event_ConstructContextualMenu(platform::MenuItem& base, platform::Point point) override;
    bool Event_ContextualMenuAction(const std::shared_ptr<platform::MenuItem>& hitItem) override;
    bool Event_KeyDown(const KeyEvent& e) override;
    void Event_KeyUp(const KeyEvent& e) override;
    bool Event_DragEnter(const DragEvent& e) override;
    bool Event_DragOver(const DragEvent& e) override;
    void Event_DragExit(const DragEvent& e) override { Record("DragExit", e.Position); }
    bool Event_DropObject(const DropEvent& e) override;

private:
    void Record(const std::string& event);
    void Record(const std::string& event, platform::Point position);
};

} // namespace testsupport
