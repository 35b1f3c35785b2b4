#include "export/run/ExportProfileScope.h"

#include "model/project/ProjectManager.h"

ExportProfileScope::ExportProfileScope(std::string profile) {
    ProjectManager::Instance().SetExportProfile(std::move(profile));
}

ExportProfileScope::~ExportProfileScope() {
    ProjectManager::Instance().SetExportProfile(std::string());
}
