#include "RecordingFlatObject.h"

namespace testsupport {

std::shared_ptr<RecordingFlatObject> RecordingFlatObject::AddTo(const std::shared_ptr<FlatUIObject>& parent,
                                                                std::string name, platform::Rect bounds,
                                                                std::shared_ptr<EventLog> log) {
    auto object = std::make_shared<RecordingFlatObject>(std::move(name), std::move(log));
    object->Reposition(bounds);
    parent->AddChild(object);
    return object;
}

int RecordingFlatObject::Count(const std::string& event) const {
    int count = 0;
    for (const auto& line : *log)
        if (line == name + " " + event)
            ++count;
    return count;
}

std::vector<std::string> RecordingFlatObject::Events() const {
    std::vector<std::string> events;
    const std::string prefix = name + " ";
    for (const auto& line : *log)
        if (line.starts_with(prefix))
            events.push_back(line.substr(prefix.size()));
    return events;
}

void RecordingFlatObject::Record(const std::string& event) {
    log->push_back(name + " " + event);
}

void RecordingFlatObject::Record(const std::string& event, platform::Point position) {
    lastPosition = position;
    Record(event);
}

void RecordingFlatObject::Event_PrepareToPaint() {
    if (onPrepare)
        onPrepare();
}

void RecordingFlatObject::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) {
    Record("Paint");
    paintedAreas.push_back(areas);
    positionWhilePainting = {Left(), Top()};
    if ((fill >> 24) < 0xFF) {
        g.SetForeColor(fill);
        g.FillRect(0, 0, Width(), Height());
    }
    if (onPaint)
        onPaint(g);
}

void RecordingFlatObject::Event_Tick(double dt) {
    Record("Tick");
    ticks.push_back(dt);
}

bool RecordingFlatObject::Event_MouseDown(const MouseEvent& e) {
    Record("MouseDown", e.Position);
    return takeMouseDown;
}

bool RecordingFlatObject::Event_MouseWheel(const WheelEvent& e) {
    Record("MouseWheel", e.Position);
    return takeWheel;
}

bool RecordingFlatObject::Event_ConstructContextualMenu(platform::MenuItem& base, platform::Point point) {
    Record("ConstructContextualMenu", point);
    if (menuItem.empty())
        return false;
    base.Append(std::make_shared<platform::MenuItem>(menuItem));
    return true;
}

bool RecordingFlatObject::Event_ContextualMenuAction(const std::shared_ptr<platform::MenuItem>& hitItem) {
    Record("ContextualMenuAction");
    chosenItem = hitItem;
    return takeMenuAction;
}

bool RecordingFlatObject::Event_KeyDown(const KeyEvent& e) {
    Record("KeyDown");
    keys.push_back(e);
    return takeKeys;
}

void RecordingFlatObject::Event_KeyUp(const KeyEvent& e) {
    Record("KeyUp");
    keys.push_back(e);
}

bool RecordingFlatObject::Event_DragEnter(const DragEvent& e) {
    Record("DragEnter", e.Position);
    return takeDragEnter;
}

bool RecordingFlatObject::Event_DragOver(const DragEvent& e) {
    Record("DragOver", e.Position);
    return takeDragOver;
}

bool RecordingFlatObject::Event_DropObject(const DropEvent&) {
    Record("DropObject");
    return takeDrop;
}

} // namespace testsupport
