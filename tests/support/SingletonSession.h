#pragma once
// The session of the program's single instances (project manager, settings, catalogue), as the
// main window makes it, for tests that make a module view on the open project of the
// singletons.
#include "model/catalogue/ImageGroup.h"
#include "model/project/ProjectManager.h"
#include "model/project/ProjectSession.h"
#include "persistence/settings/SettingsManager.h"

namespace testsupport {

inline ProjectSession SingletonSession() {
    return ProjectSession(ProjectManager::Instance(), SettingsManager::Instance(),
                          ImageGroupManager::Instance());
}

} // namespace testsupport
