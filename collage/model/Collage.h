#pragma once
// The blog-collage sub-project: a named set of collages (pages, in the order the user sees them
// numbered from 1), the one being shown, and the record of which project images its pages place.
//
// The set is stored as its "ProjectItem" row (kind 1) with the pages as child rows of "Page"
// ordered by "PageIndex"; the page shown is not stored, so a set opens on its first collage. A set
// without pages makes its first one when it is first asked for the page shown.
//
// Main thread only, except ImageIsUsed and UsedImageCount, which any thread may call: the
// used-image record is built afresh and published whole (UsedImageRecord), never filled in place.
#include "collage/model/CollagePage.h"
#include "model/project/ProjectItem.h"
#include "model/project/UsedImageRecord.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Collage : public ProjectItem {
public:
    using UsedImageMap = UsedImageRecord::Map;

    // A new set with a new Id, no pages and nothing used.
    explicit Collage(PersistenceManager& engine);
    Collage(PersistenceManager& engine, const Guid& id, std::string name = {});

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    // Stored as the set's child rows of "Page", ordered by PageIndex.
    std::vector<std::shared_ptr<CollagePage>> Pages;
    // The index in Pages of the collage shown; callers keep it within Pages.
    int ActivePageIndex = 0;

    // The collage shown; a set without pages first gets a new one. Raises FException when
    // ActivePageIndex lies outside Pages.
    std::shared_ptr<CollagePage> Page();

    std::vector<std::shared_ptr<CanvasContent>> GetPages() const override;
    std::map<std::string, bool> GetImageStats(const std::string& name) const override;
    using ProjectItem::GetImageStats;

    // Main thread: builds the record afresh from the pages' frames and publishes it whole.
    // Raises FException on any other thread.
    void UpdateUsedImages();
    // Any thread: answers from the record last published (nothing is used before the first).
    bool ImageIsUsed(const Guid& id) const;
    // Builds the record first when none was built yet and this is the main thread.
    int UsedImageCount();
    std::shared_ptr<const UsedImageMap> UsedImages() const;

    // Numbers the pages by their position, from 0.
    void SetPageIndexProperties();

private:
    UsedImageRecord mUsedImages;
    std::atomic<bool> mUsedImagesBuilt{false};
};
