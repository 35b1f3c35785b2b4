#pragma once
// What the direct writers of image data need of the database manager: a database object for the
// open project's file and the named lock "ProjectDb" that every writer of that database enters.
// The database manager registers both when it is created.
#include "core/threads/SimpleLock.h"
#include "platform/db/SQLiteDatabase.h"

#include <functional>
#include <memory>

namespace ProjectDatabaseAccess {

inline constexpr const char* kLockName = "ProjectDb";

// A new, unconnected database object for the open project's file with its key set; nullptr when
// no project database can be had (the provider logs why).
using DatabaseProvider = std::function<std::shared_ptr<platform::SQLiteDatabase>()>;
// The lock "ProjectDb", kept by the database manager for the whole run.
using LockProvider = std::function<SimpleLock&()>;

void Register(DatabaseProvider projectDb, LockProvider projDbLock);
// Forgets the provider and the lock (tests, shutdown).
void Unregister();

// nullptr while no provider is registered or it has no database.
std::shared_ptr<platform::SQLiteDatabase> ProjectDb();
// The registered lock; until one is registered, a lock of that name kept here.
SimpleLock& ProjDbLock();

} // namespace ProjectDatabaseAccess
