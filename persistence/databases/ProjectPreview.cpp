#include "persistence/databases/ProjectPreview.h"

#include "core/types/FException.h"
#include "persistence/databases/ProjectModelAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/engine/PersistentObject.h"
#include "platform/FolderItem.h"

namespace {

std::shared_ptr<PersistentObject> ProjectOfFile(PersistenceManager& engine,
                                                const platform::FolderItem& file) {
    auto project = engine.GetProject(file);
    if (!project)
        throw FException("No project record could be read from " + file.Name());
    return project;
}

std::shared_ptr<PersistentObject> Required(std::shared_ptr<PersistentObject> project) {
    if (!project)
        throw FException("A project preview needs a project record");
    return project;
}

} // namespace

ProjectPreview::ProjectPreview(PersistenceManager& engine, const platform::FolderItem& file)
    : ProjectPreview(ProjectOfFile(engine, file)) {}

ProjectPreview::ProjectPreview(std::shared_ptr<PersistentObject> project, ImagesRead images)
    : mProject(Required(std::move(project))) {
    if (images == ImagesRead::AtOnce)
        UpdateImages();
    UpdateSubProjects();
    mName = ProjectModel().ProjectName(*mProject);
    mId = mProject->Id();
}

const std::vector<std::shared_ptr<PersistentObject>>& ProjectPreview::Images() const {
    if (!mImagesRead)
        ReadImages();
    return mImages;
}

void ProjectPreview::UpdateImages() {
    ReadImages();
}

void ProjectPreview::ReadImages() const {
    // Read through the engine the project record was read through; a record stored nowhere has
    // no photographs to show.
    if (mProject->HasEngine())
        mImages = mProject->Engine().GetProjectImages(*mProject, kImageCount, false, false);
    mImagesRead = true;
}

bool ProjectPreview::UpdateSubProjects() {
    if (!mProject->HasEngine()) {
        mSubProjectsWaiting = false;
        mSubProjects.clear();
        return true;
    }
    auto read = mProject->Engine().GetProjectItemList(*mProject);
    mSubProjectsWaiting = !read;
    if (read)
        mSubProjects = std::move(*read);
    return read.has_value();
}
