#pragma once
// The brander's editor of its page's one drop zone: a drop-zone control over the whole canvas
// (whatever the zone's own rectangle), without a frame line, whose column of buttons holds only
// the external editor, the background (the look's background colour, border, square canvas and
// extension), the colour filter and the style (the look's key line and drop shadow). Every value
// goes into the look and the zone. A change of the look's border, square canvas or extension is
// reported as CanvasSizeChanged, on which the view lays its canvas out again.
//
// The view makes it when the designer opens and when a style is chosen, and hands it another
// page's zone when it steps to another image. Main thread only; made with std::make_shared.
#include "canvas/controls/DropZoneControl.h"

class BranderDZControl : public DropZoneControl {
public:
    // The tag of the style panel.
    static constexpr const char* kStyleTag = "Style";

    BranderDZControl(const std::shared_ptr<DropZone>& zone, const std::shared_ptr<BranderLook>& look);

    // Over the whole canvas of the zone; nothing without a zone or canvas.
    void ResyncPosition() override;
    void AddMenuItems() override;
    // Opens or closes the style panel (key line, drop shadow) left of the button.
    void Edit(MiniMenuButton& button) override;
};
