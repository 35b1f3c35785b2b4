// The application answers the main top bar's questions: every wizard and check of the top bar and
// of the export panel is there, names of new sub-projects are asked in the one-line text window,
// the wizards it opens follow the program's catalogue synchronisation, and a wizard left open with
// its name field focused costs nothing.
#include "app/WizardServices.h"
#include "app/App.h"
#include "app/ExportPanelServices.h"
#include "app/GalleryServices.h"
#include "app/finder/ImageFinderWizardFactory.h"
#include "core/events/EventRecords.h"
#include "images/finder/ImageFinderData.h"
#include "model/project/ProjectManager.h"
#include "modules/framework/MainTopBar.h"
#include "modules/wizard/WizardBase.h"
#include "modules/wizard/WizardMainPanelBase.h"
#include "modules/wizard/WizardStepBase.h"
#include "online/service/DataSyncManager.h"
#include "platform/MainThread.h"
#include "platform/SurfaceHost.h"
#include "support/AppFixture.h"
#include "support/FakeSurfaceHost.h"
#include "support/FreshAppDatabase.h"
#include "support/PaintLoop.h"
#include "support/ScriptedDialogs.h"
#include "support/StorageWiring.h"
#include "support/SyntheticInput.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/widgets/FlatUITextField.h"
#include "ui/widgets/TextFieldCaret.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kPrompt = "Enter name for new Blog Collage";

TEST(WizardServices, TheProgramRegistersEveryWizardOfTheTopBarAndTheExportPanel) {
    testsupport::TempHome home;
    testsupport::FreshAppDatabase database{testsupport::FreshAppDatabase::Opening::OnFirstUse};
    testsupport::TestApplication application(App::kAppName, "test");
    {
        App app{testsupport::Connections()};
        EXPECT_EQ(MainTopBarServices().Missing(), std::vector<std::string>{});
        EXPECT_EQ(AlbumExportPanelServices().Missing(), std::vector<std::string>{});
    }
}

TEST(WizardServices, NamesOfNewSubProjectsAreAskedInTheTextWindow) {
    testsupport::TempHome home;
    testsupport::FreshAppDatabase database{testsupport::FreshAppDatabase::Opening::OnFirstUse};
    testsupport::TestApplication application(App::kAppName, "test");
    testsupport::ScopedDialogs dialogs;
    {
        App app{testsupport::Connections()};
        const auto ask = MainTopBarServices().AskName;
        ASSERT_TRUE(ask);
        dialogs->QueueModal([] {
            testsupport::SyntheticInput input(kPrompt);
            for (const char c : std::string("Portraits"))
                input.Type(c);
            input.PressKey(testsupport::SpecialKey::Return);
        });
        EXPECT_EQ(ask(kPrompt), "Portraits");
        dialogs->QueueModal([] {}); // closed without an answer
        EXPECT_EQ(ask(kPrompt), std::nullopt);
    }
}

TEST(WizardServices, TheWizardsTheProgramOpensFollowItsCatalogueSynchronisation) {
    testsupport::TempHome home;
    testsupport::FreshAppDatabase database{testsupport::FreshAppDatabase::Opening::OnFirstUse};
    testsupport::TestApplication application(App::kAppName, "test");
    {
        App app{testsupport::Connections()};
        const auto root = FlatUIRoot::FlatUIRoot::Create(std::make_unique<testsupport::FakeSurfaceHost>());
        auto& host = *root->FlatUI();
        const auto topBar = MainTopBarServices();
        const auto gallery = MakeGalleryViewServices();
        // Half of the package read while it downloads: a twentieth of the whole run.
        DataSyncManager::JSONUpdate(50, 100);
        const std::vector<std::pair<const char*, std::function<void()>>> openers{
            {"album wizard", [&] { topBar.OpenAlbumWizard(host, nullptr, false, {}); }},
            {"new-gallery wizard", [&] { topBar.OpenGalleryWizard(host, nullptr, false, {}); }},
            {"gallery's lab wizard", [&] { gallery.OpenGalleryWizard(host, nullptr); }},
        };
        for (const auto& [name, open] : openers) {
            open();
            const auto wizard = std::dynamic_pointer_cast<WizardBase>(host.Children().back());
            ASSERT_TRUE(wizard) << name;
            const auto& sync = wizard->MainPanel()->CatalogueSync();
            EXPECT_TRUE(sync.IsSyncing) << name;
            EXPECT_FALSE(sync.Syncing()) << name;
            EXPECT_DOUBLE_EQ(sync.CurrentProgress().Fraction, DataSyncManager::TotalProgressEstimate())
                << name;
            EXPECT_GT(sync.CurrentProgress().Fraction, 0) << name;
            // At rest nothing of the wizard ticks; a synchronisation starting wakes its panel.
            platform::RunEventsFor(std::chrono::milliseconds(50));
            EXPECT_FALSE(wizard->SubtreeWantsTicks()) << name << " ticks at rest";
            app.EventManager().FireAsync(
                std::make_shared<DataSyncEvent>(DataSyncEvent::DataTypeEnum::SyncStarted));
            EXPECT_TRUE(platform::RunEventsUntil([&] { return wizard->MainPanel()->WantsTicks(); },
                                                 std::chrono::seconds(5)))
                << name << " does not hear of a synchronisation starting";
            wizard->Close();
        }
        // A wizard that follows no synchronisation (the image finder) never ticks for one.
        host.AddChild(ImageFinderWizardFactory::CreateWizard(
            std::make_shared<ImageFinderData>(ProjectManager::Instance()), true));
        const auto finder = std::dynamic_pointer_cast<WizardBase>(host.Children().back());
        ASSERT_TRUE(finder);
        platform::RunEventsFor(std::chrono::milliseconds(50));
        EXPECT_FALSE(finder->SubtreeWantsTicks()) << "the image finder ticks at rest";
        finder->Close();
        DataSyncManager::JSONUpdate(0, 0);
    }
}

// A wizard left open with its name field focused stands still once its caret has stopped
// blinking, as every other screen does: nothing paints and no timer of it runs. While the caret
// blinks, each step repaints the bar's few pixels, not the field or the wizard, in the window's
// OpenGL frame as in its software paint; a key typed repaints the field, not the window; and
// behind another window the bar rests.
class WizardLeftOpen : public testsupport::RegisteredAppTest {};

TEST_F(WizardLeftOpen, WithItsNameFieldFocusedItStandsStill) {
    namespace Keys = platform::KeyCodes;
    const std::string next{Keys::kReturn};
    const std::string down{Keys::kDown};
    const std::string tab{Keys::kTab};
    const auto topBar = MainTopBarServices();
    struct Case {
        const char* name;
        std::function<void(FlatUIObject&)> open;
        // The keys that walk from the first page to the name field.
        std::string keys;
    };
    const std::vector<Case> cases{
        // A lab's album without a cover, to the review.
        {"album wizard", [&](FlatUIObject& host) { topBar.OpenAlbumWizard(host, nullptr, false, {}); },
         next + down + next + down + next + down + next + next},
        {"gallery wizard", [&](FlatUIObject& host) { topBar.OpenGalleryWizard(host, nullptr, false, {}); },
         next + down + next},
        // The new project's name, on the first page.
        {"image finder", [&](FlatUIObject& host) { topBar.OpenImageFinder(host, true); }, tab},
    };
    for (const auto& [name, open, keys] : cases) {
        SCOPED_TRACE(name);
        testsupport::PaintLoop loop(1600, 1000);
        auto& host = *loop.Root().FlatUI();
        open(host);
        const auto wizard = std::dynamic_pointer_cast<WizardBase>(host.Children().back());
        ASSERT_TRUE(wizard);
        loop.Advance(100);
        std::shared_ptr<FlatUITextField> field;
        for (const char key : keys) {
            loop.Root().Event_KeyDown({std::string(1, key), {}});
            loop.Advance(100);
            field = std::dynamic_pointer_cast<FlatUITextField>(host.FocusedObject());
        }
        for (int stop = 0; !field && stop < 20; ++stop) {
            loop.Root().Event_KeyDown({tab, {}});
            field = std::dynamic_pointer_cast<FlatUITextField>(host.FocusedObject());
        }
        ASSERT_TRUE(field) << "no name field takes the focus";
        loop.Advance(1000);

        // Blinking: the repaints are the bar's own.
        loop.ResetCounts();
        loop.Advance(1000);
        EXPECT_GT(loop.TimerRuns(), 0) << "the caret does not blink";
        EXPECT_GT(loop.Paints(), 0);
        EXPECT_EQ(loop.WholePaints(), 0);
        const int bar = 3 * (field->Height() + 2);
        for (const auto& area : loop.PaintedAreas())
            EXPECT_LE(area.Width * area.Height, bar) << "a blink repainted more than its bar";
        EXPECT_FALSE(loop.RenderedAreas().empty());
        for (const auto& area : loop.RenderedAreas())
            EXPECT_LE(area.Width * area.Height, bar) << "a blink's frame painted more than its bar";

        // A key: the frame paints the field and what the key changed beside it (the finder's
        // note under its field), not the window.
        loop.ResetCounts();
        loop.Root().Event_KeyDown({"t", {}});
        loop.Advance(100);
        EXPECT_FALSE(loop.RenderedAreas().empty());
        for (const auto& area : loop.RenderedAreas())
            EXPECT_LE(area.Width * area.Height, 1600 * 1000 / 20) << "a key's frame painted the window";

        // Behind another window the bar shows and rests, until a key comes again.
        loop.Host().windowActive = false;
        loop.Advance(TextFieldCaret::kBlinkMilliseconds);
        loop.ResetCounts();
        loop.Advance(5000);
        EXPECT_EQ(loop.Paints(), 0);
        EXPECT_EQ(loop.TimerRuns(), 0) << loop.TimerRunsByTimer();
        EXPECT_TRUE(field->ShowInsertionBar());
        loop.Host().windowActive = true;
        loop.Root().Event_KeyDown({"t", {}});

        // Left alone, the bar stops, shown.
        loop.Advance(TextFieldCaret::kBlinkForMilliseconds);
        loop.ResetCounts();
        loop.Advance(20000);
        EXPECT_EQ(loop.Paints(), 0);
        EXPECT_EQ(loop.TimerRuns(), 0) << loop.TimerRunsByTimer();
        EXPECT_TRUE(field->ShowInsertionBar());

        // A key brings the blinking back.
        loop.Root().Event_KeyDown({"S", {}});
        loop.ResetCounts();
        loop.Advance(2000);
        EXPECT_GT(loop.TimerRuns(), 0);
        wizard->Close();
    }
}

} // namespace
