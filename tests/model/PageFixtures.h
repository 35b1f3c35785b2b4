#pragma once
// A canvas that shows a page, images with proxy pictures, and a fresh project manager, for the
// page model's tests.
#include "core/log/AppLog.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/CanvasItem.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedFrame.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Picture.h"
#include "support/FakePageCanvas.h"
#include "support/FreshSingletons.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

namespace pagefixtures {

using FakeCanvas = testsupport::FakePageCanvas;

// An opaque picture filled with one colour (0x00RRGGBB).
inline std::shared_ptr<platform::Picture> Filled(int width, int height, platform::Colour colour) {
    auto picture = platform::Picture::Create(width, height, 32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture->SetPixel(x, y, colour);
    return picture;
}

// An image of the original size whose proxy is the given picture, known to the project manager.
inline std::shared_ptr<Image> MakeImage(int originalWidth, int originalHeight,
                                        std::shared_ptr<platform::Picture> proxy = nullptr,
                                        const std::string& path = "/photos/IMG_0001.tif") {
    auto image = std::make_shared<Image>(PersistenceManager::Instance(), Guid());
    image->SetOriginalSize(originalWidth, originalHeight);
    image->SetProxyPicture(
        proxy ? std::move(proxy)
              : Filled(std::max(1, originalWidth / 10), std::max(1, originalHeight / 10), 0x00808080));
    image->SetFile(path);
    ProjectManager::Instance().ImageRecords().AddImage(image);
    return image;
}

// A page of the given size shown whole on a canvas, with one zone (whole page) and the canvas's
// placement of it.
struct PageScene {
    PageScene(int pageWidth, int pageHeight, int canvasWidth, int canvasHeight)
        : page(std::make_shared<CanvasContent>(PersistenceManager::Instance())),
          canvas(std::make_shared<FakeCanvas>(canvasWidth, canvasHeight)) {
        page->SetWidth(pageWidth);
        page->SetHeight(pageHeight);
        canvas->Show(page);
        zone = DropZone::Create(page->Engine(), 0, 0, 1, 1, page->Id());
        page->AddChild(zone, {});
        placed = std::make_shared<PlacedZone>(zone);
        placed->PlaceOn(*canvas);
    }

    // A frame of the image added to the zone, placed at w x h from the zone's corner on the canvas.
    std::shared_ptr<PlacedFrame> AddFrame(const std::shared_ptr<Image>& image, double w, double h) {
        zone->AddImage(image, {});
        placed->Follow(*canvas);
        auto frame = placed->FrameOf(*zone->ImageFrames().back());
        frame->SetPositionAndSize(0, 0, static_cast<int>(w), static_cast<int>(h));
        return frame;
    }

    std::shared_ptr<CanvasContent> page;
    std::shared_ptr<FakeCanvas> canvas;
    std::shared_ptr<DropZone> zone;
    std::shared_ptr<PlacedZone> placed;
};

// A private home and log, and a project manager without images or sub-projects.
class ModelTest : public ::testing::Test {
protected:
    static int LinesContaining(const std::string& text) {
        const auto lines = AppLog::Lines();
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const auto& l) { return l.find(text) != std::string::npos; }));
    }

    testsupport::TempHome home;
    testsupport::FreshSingletons singletons;
};

// A rectangle compared and printed as its four numbers.
struct Box {
    double left, top, width, height;
    bool operator==(const Box&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.left << "," << b.top << "," << b.width << "," << b.height << ")";
}

} // namespace pagefixtures
