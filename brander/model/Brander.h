#pragma once
// The image-brander sub-project (kind 2): its branded pages, one per image, in the order the
// planner shows them, stored as its child rows of "Page" ordered by PageIndex, and the looks its
// pages use. The planner appends to and removes from Pages directly; the pages reach the
// database with the brander's next save. Main thread only.
#include "brander/model/BranderPage.h"
#include "model/project/ProjectItem.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Image;
class ProjectManager;

class Brander : public ProjectItem {
public:
    explicit Brander(PersistenceManager& engine); // a new Id
    Brander(PersistenceManager& engine, const Guid& id);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    std::vector<std::shared_ptr<BranderPage>> Pages;

    // The images the pages show, by the text of their Id, as last gathered: nothing before the
    // first UpdateUsedImages, and not followed by later changes of the pages until the next.
    void UpdateUsedImages();
    bool ImageIsUsed(const Guid& id) const;
    // Gathers the images first when they were never gathered.
    int UsedImageCount();

    std::vector<std::shared_ptr<CanvasContent>> GetPages() const override;
    std::map<std::string, bool> GetImageStats(const std::string& field) const override;
    using ProjectItem::GetImageStats;

private:
    std::optional<std::map<std::string, std::shared_ptr<Image>>> mUsedImages;
};

// Makes the project manager create and load brander sub-projects as Brander, with their pages as
// BranderPage; the program calls it once at start-up.
void RegisterBranderModel(ProjectManager& projects);
