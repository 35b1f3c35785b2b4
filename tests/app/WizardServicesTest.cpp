// The application answers the main top bar's questions: every wizard and check of the top bar and
// of the export panel is there, names of new sub-projects are asked in the one-line text window,
// and the wizards it opens follow the program's catalogue synchronisation.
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
#include "online/service/DataSyncManager.h"
#include "platform/MainThread.h"
#include "support/FakeSurfaceHost.h"
#include "support/FreshAppDatabase.h"
#include "support/ScriptedDialogs.h"
#include "support/StorageWiring.h"
#include "support/SyntheticInput.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"
#include "ui/core/FlatUIRoot.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kPrompt = "Enter name for new  Blog Collage";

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
        host.AddChild(
            ImageFinderWizardFactory::CreateWizard(std::make_shared<ImageFinderData>(ProjectManager::Instance()), true));
        const auto finder = std::dynamic_pointer_cast<WizardBase>(host.Children().back());
        ASSERT_TRUE(finder);
        platform::RunEventsFor(std::chrono::milliseconds(50));
        EXPECT_FALSE(finder->SubtreeWantsTicks()) << "the image finder ticks at rest";
        finder->Close();
        DataSyncManager::JSONUpdate(0, 0);
    }
}

} // namespace
