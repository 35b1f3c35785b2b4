#pragma once
// Wires the wall gallery module into the program: the room service behind the film strip's rooms
// well (its cells' edit and delete commands, its "+ ADD ROOM" cell and its drop panel, the well
// rebuilt whenever a room was made, changed or forgotten), and the gallery wizard behind the
// module's "Lab" button, on the current gallery.

// At start-up, after the wizard services; and when the application object goes.
void RegisterGalleryServices();
void UnregisterGalleryServices();
