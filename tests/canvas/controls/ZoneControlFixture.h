#pragma once
// A design canvas of 1000 x 600 on a root over a fake host, showing a page of the same size (page
// and canvas pixels coincide), with the drop-zone and image-frame controls registered, a fresh
// project manager, undo history on the page, an event bus, and a clock the tests move.
#include "canvas/controls/DropZoneControl.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/events/EventManager.h"
#include "core/log/AppLog.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedFrame.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/GuiSession.h"
#include "platform/Picture.h"
#include "support/CanvasWindow.h"
#include "support/FakeClock.h"
#include "support/FakeSurfaceHost.h"
#include "support/FreshSingletons.h"
#include "support/TempHome.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace zonecontrolfixtures {

class ZoneControlTest : public testing::Test {
protected:
    ZoneControlTest() {
        DropZoneControl::RegisterMaker();
        page->SetWidth(1000);
        page->SetHeight(600);
        canvas->SetPage(page);
        // As a module view hands its canvas the window's module state.
        canvas->SetModules(ModuleManager::Instance());
        History::SetTarget(page, false);
    }
    ~ZoneControlTest() override {
        CanvasItemControls::SetMaker(GlobalDefs::EnumCanvasItemType::DropZone, nullptr);
        CanvasItemControls::SetMaker(GlobalDefs::EnumCanvasItemType::ImageFrame, nullptr);
    }

    // A zone at page fractions on the canvas: (0.1, 0.1, 0.3, 0.4) is (100, 60, 300, 240).
    std::shared_ptr<DropZone> AddZone(double left = 0.1, double top = 0.1, double width = 0.3,
                                      double height = 0.4) {
        auto zone = DropZone::Create(page->Engine(), left, top, width, height, page->Id());
        page->AddChild(zone, {});
        return zone;
    }

    static std::shared_ptr<Image> MakeImage(int width = 300, int height = 200) {
        auto image = std::make_shared<Image>(PersistenceManager::Instance(), Guid());
        image->SetOriginalSize(width, height);
        image->SetProxyPicture(platform::Picture::Create(width / 10, height / 10, 32));
        ProjectManager::Instance().ImageRecords().AddImage(image);
        return image;
    }

    // A frame showing the image (a new one when none), placed at (x, y, w, h) from the zone's
    // corner where the canvas places the zone, until the canvas lays the zone out.
    std::shared_ptr<ImageFrame> AddFrame(const std::shared_ptr<DropZone>& zone, platform::Rect box,
                                         std::shared_ptr<Image> image = nullptr) const {
        auto frame = std::make_shared<ImageFrame>(PersistenceManager::Instance());
        frame->SetImage(image ? image : MakeImage(), {});
        frame->SetParentDZ(zone, {});
        zone->AppendFrame(frame, {});
        canvas->Items().Placing(frame)->SetPositionAndSize(box.Left, box.Top, box.Width, box.Height);
        return frame;
    }

    // Selects the zone on the canvas, which opens its control.
    std::shared_ptr<DropZoneControl> Select(const std::shared_ptr<DropZone>& zone) {
        canvas->SetSelectedChild(zone);
        return std::dynamic_pointer_cast<DropZoneControl>(canvas->ChildControls());
    }

    static std::vector<std::shared_ptr<MiniMenuButton>> Buttons(const MiniMenu& menu) {
        std::vector<std::shared_ptr<MiniMenuButton>> buttons;
        for (const auto& child : menu.Children())
            if (auto button = std::dynamic_pointer_cast<MiniMenuButton>(child))
                buttons.push_back(button);
        return buttons;
    }

    static int LinesContaining(const std::string& text) {
        const auto lines = AppLog::Lines();
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const auto& l) { return l.find(text) != std::string::npos; }));
    }

    // The desktop's input through the root, in canvas (= root) pixels.
    void Press(int x, int y) { root->Event_MouseDown({x, y}, false); }
    void DragTo(int x, int y) { root->Event_MouseDrag({x, y}); }
    void Release(int x, int y) { root->Event_MouseUp({x, y}); }
    void DoubleClick(int x, int y) {
        Press(x, y);
        Release(x, y);
        root->Event_DoubleClick({x, y});
    }

    testsupport::TempHome home;
    testsupport::TimerPump pump;
    EventManager bus;
    std::shared_ptr<CanvasContent> page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    testsupport::FreshSingletons singletons;
    testsupport::CanvasWindow<> window{1000, 600};
    testsupport::FakeSurfaceHost* host = window.host;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root = window.root;
    std::shared_ptr<OrvixCanvas> canvas = window.canvas;
};

} // namespace zonecontrolfixtures
