#include "support/StorageWiring.h"

#include "app/StorageWiring.h"

namespace testsupport {

// The singletons are asked each time a manager is made: tests reset them between them.
void WireStorageAsTheProgramDoes() {
    MakeStorageEngine(Connections());
}

const std::shared_ptr<platform::SqlConnectionPool>& Connections() {
    static const auto connections = std::make_shared<platform::SqlConnectionPool>();
    return connections;
}

} // namespace testsupport
