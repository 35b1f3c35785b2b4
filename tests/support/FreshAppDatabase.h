#pragma once
// The application database of a private home made afresh for one test, as a guard a fixture holds
// as a member. It needs the persistence layer only, so the persistence tests hold it too.
#include "core/config/AppConfig.h"
#include "persistence/databases/DatabaseManager.h"

namespace testsupport {

// A fresh database manager over the application database of the private home there is (hold this
// after the fixture's `TempHome`), under the file names the program ships with; closed with every
// connection when the fixture goes. Opened at once, or left to the first use (the application's
// opening, a test's own first look, a fault factory the test installs first).
class FreshAppDatabase {
public:
    enum class Opening { Now, OnFirstUse };

    explicit FreshAppDatabase(Opening opening = Opening::Now) {
        DatabaseManager::ResetForTesting();
        AppConfig::SetEnvironment(AppConfig::kProduction);
        if (opening == Opening::Now)
            DatabaseManager::Instance();
    }
    ~FreshAppDatabase() { DatabaseManager::ResetForTesting(); }
    FreshAppDatabase(const FreshAppDatabase&) = delete;
    FreshAppDatabase& operator=(const FreshAppDatabase&) = delete;
};

} // namespace testsupport
