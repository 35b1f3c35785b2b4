// The application answers the main top bar's questions: every wizard and check of the top bar and
// of the export panel is there, and names of new sub-projects are asked in the one-line text
// window.
#include "app/WizardServices.h"
#include "app/App.h"
#include "app/ExportPanelServices.h"
#include "modules/framework/MainTopBar.h"
#include "persistence/databases/DatabaseManager.h"
#include "support/ScriptedDialogs.h"
#include "support/SyntheticInput.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kPrompt = "Enter name for new  Blog Collage";

TEST(WizardServices, TheProgramRegistersEveryWizardOfTheTopBarAndTheExportPanel) {
    testsupport::TempHome home;
    testsupport::TestApplication application(App::kAppName, "test");
    {
        App app;
        EXPECT_EQ(MainTopBarServices().Missing(), std::vector<std::string>{});
        EXPECT_EQ(AlbumExportPanelServices().Missing(), std::vector<std::string>{});
    }
    DatabaseManager::ResetForTesting();
}

TEST(WizardServices, NamesOfNewSubProjectsAreAskedInTheTextWindow) {
    testsupport::TempHome home;
    testsupport::TestApplication application(App::kAppName, "test");
    testsupport::ScopedDialogs dialogs;
    {
        App app;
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
    DatabaseManager::ResetForTesting();
}

} // namespace
