#pragma once
// Holds the program-wide export colour profile (ProjectManager::ExportProfile) for one render and
// write, and empties it again however the tick ends, an error included, so no other drawing of
// the program converts its pictures to an export's profile.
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
    ProjectManager& mProjects;
};
