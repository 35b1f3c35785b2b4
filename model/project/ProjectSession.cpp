#include "model/project/ProjectSession.h"

#include "model/project/ProjectManager.h"

StorageEngine ProjectSession::Storage() const {
    return mProjects->Storage();
}
