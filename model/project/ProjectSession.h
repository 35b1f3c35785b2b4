#pragma once
// What a module view and the objects it makes work on: the open project's manager, the
// installation's settings and the catalogue of image groups, and the storage engine the project
// manager was made with (records and kept writes). The main window makes one from the program's
// single instances and hands it to each module view it makes; a view hands it on to the canvases,
// grids, panels and tools it creates, so nothing below the application reaches a single instance
// itself. The undo history follows the target the views give it (History).
//
// A small value of references: copying it copies the references. The objects it names outlive
// every view and object it is handed to. Main thread only.
#include "persistence/engine/StorageEngine.h"

class ImageGroupManager;
class ProjectManager;
class SettingsManager;

class ProjectSession {
public:
    ProjectSession(ProjectManager& projects, SettingsManager& settings, ImageGroupManager& catalogue)
        : mProjects(&projects), mSettings(&settings), mCatalogue(&catalogue) {}

    ProjectManager& Projects() const { return *mProjects; }
    SettingsManager& Settings() const { return *mSettings; }
    ImageGroupManager& Catalogue() const { return *mCatalogue; }
    StorageEngine Storage() const;

private:
    ProjectManager* mProjects;
    SettingsManager* mSettings;
    ImageGroupManager* mCatalogue;
};
