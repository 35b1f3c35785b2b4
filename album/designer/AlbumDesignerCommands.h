#pragma once
// What the album designer's keys need of the designer view: its canvas and planner, and the
// view's own commands, which also place and repaint the view. The view implements it and hands
// itself to its AlbumDesignerKeys.
#include "model/page/PageKinds.h"

#include <cstdint>
#include <memory>

class GenericPlannerView;
class OrvixCanvas;

class AlbumDesignerCommands {
public:
    virtual ~AlbumDesignerCommands() = default;

    // The view's design canvas and its planner; either may be hidden, neither is nullptr once
    // the view has opened (the keys do nothing before).
    virtual std::shared_ptr<OrvixCanvas> CommandCanvas() const = 0;
    virtual std::shared_ptr<GenericPlannerView> CommandPlanner() const = 0;

    // Switches between the canvas and the planner (to the planner when `toPlanner`).
    virtual void TogglePlanner(bool toPlanner) = 0;
    virtual void DuplicateDropZone() = 0;
    virtual void DuplicateSpread() = 0;
    // Lays the canvas page out by the preset, or the planner's selected page while the planner is
    // shown; records its own undo step.
    virtual void LayoutPage(GlobalDefs::EnumPageLayoutPreset preset) = 0;
    virtual void PreviousPage() = 0;
    virtual void NextPage() = 0;
    // Tells the program that a display preference (file names, warnings) was switched: fires the
    // plain event of that id on the program's event bus.
    virtual void AnnounceDisplaySwitch(std::int32_t eventId) = 0;
};
