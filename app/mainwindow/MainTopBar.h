#pragma once
// The main window's top bar, in the least form the menu commands need until the main window's
// framework is built: a new project, the album size settings, the order of the current album
// or gallery and the image finder. The wizards these open are not built yet; what the bar does
// before it opens them, it does. Main thread only.
#include "ui/core/FlatUIObject.h"

class MainTopBar : public FlatUIObject {
public:
    static MainTopBar& Instance();

    // Asks for and creates a new project; whether one was created.
    bool NewProject();
    // With false: the current album's size settings (the new-album wizard on it).
    void HandleCreateAlbum(bool isNew);
    // Saves the project ("Saving") and orders the current album or gallery.
    void HandleDirectOrder();
    // The image finder; with false its finder steps, not the new-project steps.
    void LaunchImageFinder(bool newProject);
};
