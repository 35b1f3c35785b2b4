#include "export/run/ExportProfileScope.h"

#include "imaging/helpers/ColorConversion.h"
#include "model/project/ProjectManager.h"

ExportProfileScope::ExportProfileScope(ProjectManager& projects, std::string profile)
    : mColours(ImageHelper::ColoursFromSRGB(profile)), mProjects(projects) {
    mProjects.Export().SetProfile(std::move(profile));
}

ExportProfileScope::~ExportProfileScope() {
    mProjects.Export().SetProfile(std::string());
}
