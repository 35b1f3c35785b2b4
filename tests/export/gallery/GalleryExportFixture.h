#pragma once
// Walls for the wall-gallery export tests: frames whose pages are small plain canvases, with or
// without a canvas size, on walls of a room size in inches.
#include "../ExportFixture.h"

#include "model/project/GalleryWalls.h"
#include "persistence/settings/GalleryData.h"

#include <memory>
#include <string>
#include <vector>

namespace galleryexportfixtures {

using Walls = std::vector<std::shared_ptr<GD::Data::WallData>>;

// A canvas size of that front in the unit, without bleed.
inline std::shared_ptr<GD::Data::CanvasSizeData> CanvasSize(double width, double height,
                                                            const std::string& units = "Inches") {
    auto size = std::make_shared<GD::Data::CanvasSizeData>();
    size->SetUnits(units);
    size->SetDpi(300);
    size->SetWidth(width);
    size->SetHeight(height);
    return size;
}

// A frame showing a 40 x 30 pixel page of that size (none: no size).
inline std::shared_ptr<GD::Data::FrameData> Frame(std::shared_ptr<GD::Data::CanvasSizeData> size = nullptr) {
    auto page = std::make_shared<GD::Data::CanvasData>();
    page->Width = 40;
    page->Height = 30;
    page->SetBackgroundColor(Color(0x00336699));
    auto frame = std::make_shared<GD::Data::FrameData>();
    frame->SetContent(page);
    page->Size = std::move(size);
    return frame;
}

// A wall of that room size with that many frames.
inline std::shared_ptr<GD::Data::WallData> Wall(int frames, double width = 120, double height = 96) {
    auto wall = std::make_shared<GD::Data::WallData>();
    wall->SetSize(width, height);
    for (int i = 0; i < frames; ++i)
        wall->Children.push_back(Frame());
    return wall;
}

} // namespace galleryexportfixtures
