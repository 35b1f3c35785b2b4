// The application wires the export panel to the services above it: the order count refuses to
// answer without a project database instead of claiming the album has no orders.
#include "app/App.h"
#include "core/types/FException.h"
#include "export/album/ABExporterPanel.h"
#include "persistence/databases/DatabaseManager.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

namespace {

TEST(ExportPanelServices, TheOrderCountWithoutAProjectDatabaseIsAnError) {
    testsupport::TempHome home;
    testsupport::TestApplication application(App::kAppName, "test");
    testsupport::ScopedDialogs dialogs;
    {
        App app;
        const auto& services = ABExporterPanel::GetServices();
        ASSERT_TRUE(services.DirectExportQuality);
        ASSERT_TRUE(services.CountOrders);
        EXPECT_THROW(services.CountOrders("6F9619FF-8B86-D011-B42D-00C04FC964FF"), FException);
    }
    EXPECT_FALSE(ABExporterPanel::GetServices().CountOrders);
    DatabaseManager::ResetForTesting();
}

} // namespace
