#pragma once
// The on-canvas editor of a collage's one drop zone: the drop-zone control without border or
// handles, its box always over the whole collage canvas (on which the zone fills the page), and a
// menu of six buttons: aspect ratio, edit in the external editor, shuffle, background, colour
// filter and drop-zone style. What the buttons do and the panels they open are the drop-zone
// control's.
//
// The collage view makes one control for the page's zone and look, adds it to the canvas and
// points it at another zone or look later without rebuilding its menu. While a drop-down panel is
// open the ordinary re-placement leaves the control where it is; after any menu button is used
// the control follows the canvas's size at once. Made with std::make_shared; main thread only.
#include "canvas/controls/DropZoneControl.h"

class CollageDZControl : public DropZoneControl {
public:
    CollageDZControl(const std::shared_ptr<DropZone>& zone, const std::shared_ptr<BranderLook>& look);

    // ResyncPosition(false).
    void ResyncPosition() override;
    // The box over the whole canvas of the zone: unless a drop-down panel is open and `force` is
    // false; nothing without a zone or while the zone is on no canvas.
    void ResyncPosition(bool force);
    void AddMenuItems() override;
};
