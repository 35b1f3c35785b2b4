#pragma once
// The program's storage engine, made here: the records read and written (the persistence
// manager) with the writes kept while their file refuses them, and the pool of the connections
// and keys of its files (one per process: the program's main makes it, as the test and benchmark
// programs make theirs, and whoever is handed it shares it; it lives until the last of them, the
// database manager's instance among the statics at the program's end, lets go). The databases are
// given it, and the project manager is made of it with the settings, the catalogues of image
// groups and keywords and the module state; what the project manager is handed it hands on to its
// parts and to the stored objects of its project. Called once, first thing at start-up; the engine
// is returned for the application's own use before the manager exists. Main thread only.
#include "persistence/engine/StorageEngine.h"

#include <memory>

StorageEngine MakeStorageEngine(std::shared_ptr<platform::SqlConnectionPool> connections);
