#pragma once
// The light, read-only summary of one project that lists, menus and panels show without opening
// the project: its id and name as they were when the preview was built, the project record, at
// most fifteen of its images (Id, FileName and Thumb read; the rest loads on first use) and all
// of its sub-projects. The records are the preview's own, read from the project's file, not the
// open project's objects: what changes in memory shows only after a save and an update.
//
// The project model's classes live above this library: Project() is the model's project record,
// Images() its image records and SubProjects() its sub-project records.
#include "core/types/Guid.h"

#include <memory>
#include <string>
#include <vector>

class PersistenceManager;
class PersistentObject;
namespace platform {
class FolderItem;
}

class ProjectPreview {
public:
    static constexpr int kImageCount = 15;

    // The preview of the project record in the file, read through the engine. Raises FException
    // when the file holds no project record (it cannot be opened, or it has no project row).
    ProjectPreview(PersistenceManager& engine, const platform::FolderItem& file);
    // When the images are read: as the preview is made, or the first time Images() is asked for,
    // on the thread that asks (the open project's previews, which a project's open would otherwise
    // wait for: fifteen thumbnails read and deciphered for each view that shows its name).
    enum class ImagesRead { AtOnce, OnFirstUse };
    // Raises FException without a record. A record whose file does not exist yet gives empty
    // arrays.
    explicit ProjectPreview(std::shared_ptr<PersistentObject> project,
                            ImagesRead images = ImagesRead::AtOnce);

    const std::shared_ptr<PersistentObject>& Project() const { return mProject; }
    const std::vector<std::shared_ptr<PersistentObject>>& Images() const;
    const std::vector<std::shared_ptr<PersistentObject>>& SubProjects() const { return mSubProjects; }
    const std::string& Name() const { return mName; }
    const Guid& Id() const { return mId; }

    // Read the arrays again; the name and the id stay as they were.
    void UpdateImages();
    // False while another program holds the file so that it cannot be read now: the sub-projects
    // read last stay listed, and SubProjectsWaiting says so until a read succeeds.
    bool UpdateSubProjects();
    bool SubProjectsWaiting() const { return mSubProjectsWaiting; }

private:
    void ReadImages() const;

    std::shared_ptr<PersistentObject> mProject;
    mutable std::vector<std::shared_ptr<PersistentObject>> mImages;
    mutable bool mImagesRead = false;
    std::vector<std::shared_ptr<PersistentObject>> mSubProjects;
    bool mSubProjectsWaiting = false;
    std::string mName;
    Guid mId{true};
};
