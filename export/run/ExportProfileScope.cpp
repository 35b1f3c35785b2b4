#include "export/run/ExportProfileScope.h"

#include "model/project/ProjectManager.h"

ExportProfileScope::ExportProfileScope(ProjectManager& projects, std::string profile) : mProjects(projects) {
    mProjects.SetExportProfile(std::move(profile));
}

ExportProfileScope::~ExportProfileScope() {
    mProjects.SetExportProfile(std::string());
}
