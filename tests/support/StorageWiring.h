#pragma once
// The test programs' storage engine, as the application makes its own at start-up: the program's
// single instances named to the databases and to the project manager, which every test then makes
// fresh (FreshSingletons, FreshAppDatabase). Called by the test programs' main.
#include "platform/db/SqlConnectionPool.h"

#include <memory>

namespace testsupport {

void WireStorageAsTheProgramDoes();

// The test program's pool of database connections and derived keys, which its storage engine is
// made with (and an application object a test makes, App(Connections())): the database objects a
// test makes itself take their connections from it, so that closing them closes the engine's.
// Made on first use; it lives until the program ends.
const std::shared_ptr<platform::SqlConnectionPool>& Connections();

} // namespace testsupport
