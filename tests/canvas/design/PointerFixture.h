#pragma once
// A design canvas of 1000 x 600 on a root over a fake host, showing a 3000 x 1800 page, with
// zones whose frames are placed by hand in lines, images with small proxies, a fresh project
// manager and undo history on the page, and a clock the tests move.
#include "PointerCanvas.h"
#include "core/events/EventManager.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedFrame.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/DragItem.h"
#include "platform/Picture.h"
#include "support/CanvasWindow.h"
#include "support/FakeClock.h"
#include "support/FakeSurfaceHost.h"
#include "support/FreshSingletons.h"
#include "support/TempHome.h"
#include "ui/core/DragPayload.h"
#include "ui/core/FlatUIRoot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace pointerfixtures {

inline std::shared_ptr<Image> MakeImage(int width = 300, int height = 200) {
    auto image = std::make_shared<Image>(PersistenceManager::Instance(), Guid());
    image->SetOriginalSize(width, height);
    image->SetProxyPicture(platform::Picture::Create(width / 10, height / 10, 32));
    ProjectManager::Instance().ImageRecords().AddImage(image);
    return image;
}

class PointerTest : public testing::Test {
protected:
    PointerTest() {
        canvas->AcceptTextDrop();
        page->SetWidth(3000);
        page->SetHeight(1800);
        canvas->SetPage(page);
        History::SetTarget(page, false);
    }

    // A zone at page fractions on the page; the canvas places its copy.
    std::shared_ptr<DropZone> AddZone(double left, double top, double width, double height) {
        auto zone = DropZone::Create(page->Engine(), left, top, width, height, page->Id());
        page->AddChild(zone, {});
        return zone;
    }

    // Lines of frames 100 x 80 with images, from (10, 10) in the zone, 10 apart: rows across, or
    // columns down, where the canvas places the zone, its layout taken as made.
    std::vector<std::shared_ptr<ImageFrame>> Fill(const std::shared_ptr<DropZone>& zone,
                                                  std::vector<std::int32_t> rowSizes) {
        std::vector<std::shared_ptr<ImageFrame>> frames;
        zone->SetDynamicLineCount(false, {});
        zone->SetLineStyle(GlobalDefs::EnumLineStyles::Rows, {});
        zone->SetRowSizes(rowSizes, {});
        zone->SetRowSizeLocked(std::vector<bool>(rowSizes.size(), false), {});
        zone->SetLineCount(static_cast<std::int32_t>(rowSizes.size()), {});
        for (std::size_t line = 0; line < rowSizes.size(); ++line)
            for (int p = 0; p < rowSizes[line]; ++p) {
                auto frame = std::make_shared<ImageFrame>(PersistenceManager::Instance());
                frame->SetImage(MakeImage(), {});
                frame->SetParentDZ(zone, {});
                frames.push_back(frame);
            }
        zone->SetImageFrames(frames, {});
        const auto placed = canvas->Items().Placing(zone);
        std::size_t next = 0;
        for (std::size_t line = 0; line < rowSizes.size(); ++line)
            for (int p = 0; p < rowSizes[line]; ++p)
                placed->FrameOf(*frames[next++])
                    ->SetPositionAndSize(10 + 110 * p, 10 + 90 * static_cast<int>(line), 100, 80);
        placed->SetLayoutInvalid(false);
        return frames;
    }

    // Drags of the program's own over the root and their drops, in canvas (= root) pixels.
    static platform::DragItem Item(const std::string& text, int x, int y) {
        platform::DragItem item;
        item.SetText(text);
        item.SetDropPosition({x, y});
        return item;
    }
    static DragPayload Images(std::vector<std::shared_ptr<Image>> images) {
        return {DragPayload::Kind::Images, std::move(images)};
    }
    bool Drop(DragPayload& payload, int x, int y) {
        return root->FlatUI()->DropObject(
            {Item(DragPayload::MarkerText(payload.What()), x, y), platform::DragAction::Copy, &payload},
            {x, y});
    }
    bool DropImages(std::vector<std::shared_ptr<Image>> images, int x, int y) {
        auto payload = Images(std::move(images));
        return Drop(payload, x, y);
    }
    void DragOver(DragPayload& payload, int x, int y) {
        root->FlatUI()->DragOver({{x, y},
                                  Item(DragPayload::MarkerText(payload.What()), x, y),
                                  platform::DragAction::Copy,
                                  &payload});
    }

    // The desktop's input through the root, in canvas (= root) pixels.
    void Press(int x, int y) { root->Event_MouseDown({x, y}, false); }
    void Release(int x, int y) { root->Event_MouseUp({x, y}); }
    void Move(int x, int y) { host->MoveMouse({x, y}); }

    testsupport::TempHome home;
    testsupport::TimerPump pump;
    EventManager bus;
    std::shared_ptr<CanvasContent> page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    testsupport::FreshSingletons singletons;
    testsupport::CanvasWindow<PointerCanvas> window{1000, 600};
    testsupport::FakeSurfaceHost* host = window.host;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root = window.root;
    std::shared_ptr<PointerCanvas> canvas = window.canvas;
};

} // namespace pointerfixtures
