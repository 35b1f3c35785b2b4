#pragma once
// A drop-zone control open on a design canvas over a zone of three frames, with an undo history
// watching the page and a clock the tests move, for the control's layout, style and background
// commands.
#include "canvas/controls/DropZoneControl.h"
#include "design/CanvasFixture.h"
#include "model/dropzones/PagePlacement.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/PageWrite.h"
#include "model/project/History.h"
#include "persistence/settings/BranderRecords.h"
#include "platform/Clock.h"
#include "support/FakeClock.h"
#include "support/FreshAppDatabase.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/minimenu/SubMenuButton.h"
#include "ui/minimenu/SubMenuPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dropzonecommands {

// Counts what the commands ask of the control beyond the zone.
class CountingDropZoneControl : public DropZoneControl {
public:
    using DropZoneControl::DropZoneControl;

    void RefreshButtons() override {
        ++refreshes;
        DropZoneControl::RefreshButtons();
    }

    int refreshes = 0;
};

class DropZoneCommandsTest : public canvasfixtures::CanvasTest {
protected:
    DropZoneCommandsTest() {
        platform::SetClock(clock);
        for (int i = 0; i < 3; ++i)
            AddFrame(canvas, zone, {10 * i, 0, 10, 10});
        History::SetTarget(page, false);
        control = Open(zone, nullptr);
    }
    ~DropZoneCommandsTest() override {
        if (control)
            control->Close();
        platform::SetClock(nullptr);
    }

    // A control of the zone (and look) opened on the canvas, counting the size events it raises.
    std::shared_ptr<CountingDropZoneControl> Open(const std::shared_ptr<DropZone>& handled,
                                                  const std::shared_ptr<BranderLook>& look) {
        auto opened = std::make_shared<CountingDropZoneControl>(handled, look);
        canvas->AddChild(opened);
        opened->CanvasSizeChanged().Add([this] { ++sizeEvents; });
        opened->refreshes = 0;
        return opened;
    }

    // The zone's lines as its edits leave them, its settings having been set here: chosen as its
    // print lays them out, then the zone laid out where the canvas places it.
    void LinesChosen() {
        PagePlacement::ChooseForThePrint(zone, {});
        canvas->Items().LayOut(zone);
    }

    // A button of the control's menu at (left, top), as the menu's own buttons are.
    std::shared_ptr<MiniMenuButton> MenuButton(int left = 40, int top = 100) {
        auto button = std::make_shared<MiniMenuButton>(32, 32);
        control->Menu()->AddChild(button);
        button->SetLeft(left);
        button->SetTop(top);
        return button;
    }

    // Presses the choice of the open drop-down with that caption; false when there is none.
    bool Press(const std::string& caption) {
        const auto panel = control->DropDown();
        if (panel)
            for (const auto& button : panel->Buttons())
                if (button->Text() == caption) {
                    button->Action().Raise(*button);
                    return true;
                }
        return false;
    }

    // An item opened on a panel of its own, as the items of the control's panels are.
    template <typename Item> std::shared_ptr<Item> OpenedItem() {
        auto item = std::make_shared<Item>();
        itemPanel->AddChild(item);
        return item;
    }

    // The zone as the canvas places it: its layout and composed pictures.
    std::shared_ptr<PlacedZone> Shown() const { return canvas->Items().Placing(zone); }

    // Moves the clock past the history's merge interval.
    void Later() { clock->AdvanceMilliseconds(200); }

    // The filters' contrasts are preferences of the application database in the test's home.
    testsupport::FreshAppDatabase database;
    std::shared_ptr<testsupport::FakeClock> clock = std::make_shared<testsupport::FakeClock>();
    std::shared_ptr<CanvasContent> page = MakePage(1000, 800);
    std::shared_ptr<canvasfixtures::TestCanvas> canvas = CanvasShowing(page);
    std::shared_ptr<DropZone> zone = AddZone(canvas, 0.3, 0.3, 0.4, 0.4);
    std::shared_ptr<CountingDropZoneControl> control;
    std::shared_ptr<SubMenuPanel> itemPanel = std::make_shared<SubMenuPanel>(false);
    int sizeEvents = 0;
};

} // namespace dropzonecommands
