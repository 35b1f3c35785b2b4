#include "persistence/ProjectPreview.h"
#include "persistence/PersistenceManager.h"
#include "persistence/PersistentObject.h"
#include "persistence/ProjectModelAccess.h"

ProjectPreview::ProjectPreview(std::shared_ptr<PersistentObject> project)
    : mProject(std::move(project)), mName(ProjectModel().ProjectName(*mProject)), mId(mProject->Id()) {
    UpdateImages();
    UpdateSubProjects();
}

void ProjectPreview::UpdateImages() {
    mImages = PersistenceManager::Instance().GetProjectImages(*mProject, kImageCount, false, false);
}

void ProjectPreview::UpdateSubProjects() {
    mSubProjects = PersistenceManager::Instance().GetProjectItemList(*mProject);
}
