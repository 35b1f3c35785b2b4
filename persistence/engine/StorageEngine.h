#pragma once
// The storage engine as the objects below the application are handed it: the persistence
// manager (records read and written) and the writes kept while their file refuses them. The
// project manager is made with one made of the engine's single instances and hands it on to its
// parts.
//
// A small value of references: copying it copies the references. The objects it names outlive
// every object it is handed to.
class PendingWrites;
class PersistenceManager;

struct StorageEngine {
    PersistenceManager& Records;
    PendingWrites& Kept;
};
