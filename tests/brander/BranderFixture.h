#pragma once
// A brander open in the program: the brander's model and look services registered as at
// start-up, an event bus, scripted dialogs, a clock the tests move (so separate edits make
// separate undo steps), and photographs of the sizes a camera or a phone gives, kept small.
#include "brander/canvas/BranderCanvas.h"
#include "brander/model/Brander.h"
#include "core/events/EventManager.h"
#include "core/log/AppLog.h"
#include "looks/drawing/BranderLookServices.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/BranderRecords.h"
#include "platform/Clock.h"
#include "platform/GuiSession.h"
#include "platform/Picture.h"
#include "support/FakeClock.h"
#include "support/FreshSingletons.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace branderfixtures {

// A photograph of that name and pixel size, with its picture in memory, known to the project
// manager (so pages read back from an undo step find it again).
inline std::shared_ptr<Image> Photo(const std::string& fileName, int width, int height) {
    auto image =
        std::make_shared<Image>(PersistenceManager::Instance(), platform::Picture::Create(width, height, 32),
                                fileName, "/photos/" + fileName, std::nullopt);
    image->SetOriginalSize(width, height);
    ProjectManager::Instance().ImageRecords().AddImage(image);
    return image;
}

// A 300 x 100 logo shown in the look, 0.05 look units from the work area's top-left corner.
inline void ShowLogoAtTopLeft(BranderLook& look) {
    look.SetLogo(platform::Picture::Create(300, 100));
    look.ShowLogo = true;
    look.LogoAnchorType = BranderLook::WorkArea;
    look.SetLogoCorner(BranderLook::TopLeft);
    look.LogoX = 0.05;
    look.LogoY = 0.05;
}

inline int LinesContaining(const std::string& text) {
    const auto lines = AppLog::Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const auto& l) { return l.find(text) != std::string::npos; }));
}

class BranderTest : public ::testing::Test {
protected:
    BranderTest() {
        platform::EnsureGuiApplication();
        platform::SetClock(clock);
        RegisterBranderModel(ProjectManager::Instance());
        BranderLookServices::Register();
        brander = std::make_shared<Brander>(PersistenceManager::Instance());
        brander->Name = "Smith wedding";
        ProjectManager::Instance().SetCurrentBrander(brander);
    }
    ~BranderTest() override { platform::SetClock(nullptr); }

    // A page of the brander showing a new photograph, appended to its pages.
    std::shared_ptr<BranderPage> AddPage(const std::string& fileName, int width, int height) {
        auto page = std::make_shared<BranderPage>(PersistenceManager::Instance(), brander->Id(),
                                                  Photo(fileName, width, height));
        brander->Pages.push_back(page);
        return page;
    }
    // Lets more time pass than the history joins into one step.
    void Later() { clock->AdvanceMilliseconds(500); }

    testsupport::TempHome home;
    EventManager bus;
    testsupport::ScopedDialogs dialogs;
    std::shared_ptr<testsupport::FakeClock> clock = std::make_shared<testsupport::FakeClock>();
    std::shared_ptr<Brander> brander;
    testsupport::FreshSingletons singletons;
};

// A brander canvas showing a page at a known size: the page's photograph fills a work area of
// exactly the canvas (the look adds no strip unless it asks for one).
class LookOnCanvasTest : public BranderTest {
protected:
    LookOnCanvasTest() {
        parent->Reposition({0, 0, 2000, 2000});
        parent->AddChild(canvas);
    }
    // The page of a width x height photograph on the canvas, at that size, with the look.
    void Show(int width, int height) {
        page = std::make_shared<BranderPage>(PersistenceManager::Instance(), brander->Id(),
                                             Photo("IMG_0042.JPG", width, height));
        canvas->SetPage(page);
        canvas->SetLook(look);
        canvas->ScaleToExact(width, height);
    }

    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::shared_ptr<BranderCanvas> canvas = std::make_shared<BranderCanvas>();
    std::shared_ptr<BranderLook> look = std::make_shared<BranderLook>(PersistenceManager::Instance());
    std::shared_ptr<BranderPage> page;
};

} // namespace branderfixtures
