#pragma once
// Walls for the wall-gallery export tests: frames whose pages are small plain canvases, with or
// without a canvas size, on walls whose room photograph measures a given size in inches.
#include "../ExportFixture.h"

#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/gallery/WallTemplateData.h"
#include "platform/Picture.h"

#include <memory>
#include <string>
#include <vector>

namespace galleryexportfixtures {

using Walls = std::vector<std::shared_ptr<GD::Data::WallData>>;

// A canvas size of that front in the unit, without bleed, at a resolution low enough to keep
// its renders small.
inline std::shared_ptr<GD::Data::CanvasSizeData> CanvasSize(double width, double height,
                                                            const std::string& units = "Inches") {
    auto size = std::make_shared<GD::Data::CanvasSizeData>(PersistenceManager::Instance());
    size->SetUnits(units);
    size->SetDpi(10);
    size->SetWidth(width);
    size->SetHeight(height);
    return size;
}

// A frame showing a 40 x 30 pixel page of that size (none: no size).
inline std::shared_ptr<GD::Data::FrameData> Frame(std::shared_ptr<GD::Data::CanvasSizeData> size = nullptr) {
    auto page = std::make_shared<GD::Data::CanvasData>(PersistenceManager::Instance());
    page->SetWidth(40);
    page->SetHeight(30);
    page->SetBackgroundColor(Color(0x00336699), {});
    auto frame = std::make_shared<GD::Data::FrameData>(PersistenceManager::Instance());
    frame->SetContent(page);
    page->SetSize(std::move(size));
    return frame;
}

// A wall with that many frames in a room of width x height inches (10 pixels of its photograph
// to the inch); a room of no size is no room at all.
inline std::shared_ptr<GD::Data::WallData> Wall(int frames, double width = 120, double height = 96) {
    auto wall = std::make_shared<GD::Data::WallData>(PersistenceManager::Instance());
    if (width > 0 && height > 0)
        wall->SetWallTemplate(std::make_shared<GD::Data::WallTemplateData>(
            PersistenceManager::Instance(),
            platform::Picture::Create(static_cast<int>(width * 10), static_cast<int>(height * 10), 32),
            nullptr, 0, 0, 1000, 0, 100, 0.2, 0.8, 0.2, 0.8, Guid().GuidString()));
    for (int i = 0; i < frames; ++i)
        wall->AddChild(Frame());
    return wall;
}

} // namespace galleryexportfixtures
