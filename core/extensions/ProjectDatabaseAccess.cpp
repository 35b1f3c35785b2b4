#include "core/extensions/ProjectDatabaseAccess.h"

#include <mutex>

namespace ProjectDatabaseAccess {
namespace {

struct Access {
    std::mutex mutex;
    DatabaseProvider provider;
    std::shared_ptr<SimpleLock> lock;
};

Access& State() {
    static Access access;
    return access;
}

} // namespace

void Register(DatabaseProvider projectDb, std::shared_ptr<SimpleLock> projDbLock) {
    std::lock_guard guard(State().mutex);
    State().provider = std::move(projectDb);
    State().lock = std::move(projDbLock);
}

void Unregister() {
    std::lock_guard guard(State().mutex);
    State().provider = nullptr;
    State().lock.reset();
}

std::unique_ptr<platform::SQLiteDatabase> ProjectDb() {
    DatabaseProvider provider;
    {
        std::lock_guard guard(State().mutex);
        provider = State().provider;
    }
    return provider ? provider() : nullptr;
}

std::shared_ptr<SimpleLock> ProjDbLock() {
    std::lock_guard guard(State().mutex);
    if (!State().lock)
        State().lock = std::make_shared<SimpleLock>(kLockName);
    return State().lock;
}

} // namespace ProjectDatabaseAccess
