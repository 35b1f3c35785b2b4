#pragma once
// Holds the program-wide export colour profile (ProjectManager::ExportProfile) for one render and
// write, with the mapping of the program's own colours into it (RenderSettings::ExportColours),
// and empties both again however the tick ends, an error included, so no other drawing of the
// program converts its pictures or colours to an export's profile.
#include "core/drawing/RenderSettings.h"

#include <string>

class ProjectManager;

class ExportProfileScope {
public:
    // Sets the profile on `projects`, which outlives the scope.
    ExportProfileScope(ProjectManager& projects, std::string profile);
    ~ExportProfileScope();
    ExportProfileScope(const ExportProfileScope&) = delete;
    ExportProfileScope& operator=(const ExportProfileScope&) = delete;

private:
    RenderSettings::ExportColoursScope mColours;
    ProjectManager& mProjects;
};
