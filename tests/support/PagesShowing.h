#pragma once
// A page for the tests that look at what pages show: one drop zone over the whole page holding a
// frame of each image, in order.
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/PageWrite.h"
#include "model/project/Image.h"
#include "persistence/engine/PersistenceManager.h"

#include <memory>
#include <vector>

namespace testsupport {

inline std::shared_ptr<CanvasContent> PageShowing(const std::vector<std::shared_ptr<Image>>& images) {
    auto page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    auto zone = DropZone::Create(page->Engine(), 0, 0, 1, 1, page->Id());
    for (const auto& image : images)
        zone->AddImage(image, {});
    page->AddChild(zone, {});
    return page;
}

} // namespace testsupport
