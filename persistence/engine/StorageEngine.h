#pragma once
// The storage engine as the objects below the application are handed it: the persistence
// manager (records read and written), the writes kept while their file refuses them, and the
// pool of the connections opened and keys derived for its files. The application makes it at
// start-up (MakeStorageEngine); the project manager is made with it and hands it on to its parts.
//
// A small value: copying it copies the references and shares the pool. The persistence manager
// and the kept writes outlive every object the value is handed to; the pool lives as long as the
// last holder of it (this value, the database manager, every database object made from it).
#include <memory>

class PendingWrites;
class PersistenceManager;

namespace platform {
class SqlConnectionPool;
}

struct StorageEngine {
    PersistenceManager& Records;
    PendingWrites& Kept;
    std::shared_ptr<platform::SqlConnectionPool> Connections;
};
