#pragma once
// Wires the wall gallery module into the program: the room service behind the film strip's rooms
// well (its cells' edit and delete commands, its "+ ADD ROOM" cell and its drop panel, the well
// rebuilt whenever a room was made, changed or forgotten); the gallery wizard behind the module's
// "Lab" button, on the current gallery; the gallery planner of planner mode with its quick design
// picker, the picker of the "Layouts" button, the actual-size window, the pricing totals of a wall,
// the lab's product pricing and the gallery's export panel.

#include "gallery/ui/GalleryViewServices.h"

// What the main window hands the gallery's module view: the planner, the pickers, the actual-size
// window, the pricing dialogs and the gallery wizard.
GD::UI::GalleryViewServices MakeGalleryViewServices();

// At start-up, after the ordering services; and when the application object goes,
// which also closes the actual-size windows still open.
void RegisterGalleryServices();
void UnregisterGalleryServices();
