#pragma once
// The summary of a project shown when projects are listed: its name and id, a sample of its
// images (Id, FileName and Thumb only) and its sub-projects, read from the project's own file.
#include "core/types/Guid.h"

#include <memory>
#include <string>
#include <vector>

class PersistentObject;

class ProjectPreview {
public:
    static constexpr int kImageCount = 15;

    explicit ProjectPreview(std::shared_ptr<PersistentObject> project);

    const std::shared_ptr<PersistentObject>& Project() const { return mProject; }
    const std::vector<std::shared_ptr<PersistentObject>>& Images() const { return mImages; }
    const std::vector<std::shared_ptr<PersistentObject>>& SubProjects() const { return mSubProjects; }
    const std::string& Name() const { return mName; }
    const Guid& Id() const { return mId; }

    void UpdateImages();
    void UpdateSubProjects();

private:
    std::shared_ptr<PersistentObject> mProject;
    std::vector<std::shared_ptr<PersistentObject>> mImages;
    std::vector<std::shared_ptr<PersistentObject>> mSubProjects;
    std::string mName;
    Guid mId{true};
};
