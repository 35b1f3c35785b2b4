#pragma once
// The program's single instances made afresh for one test, and a private home's application
// database (FreshAppDatabase.h). Each is a guard a fixture holds as a member: made when the fixture
// is made, reset again when it goes, so that no test sees what the one before left and none leaves
// anything behind.
#include "model/catalogue/ImageGroup.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/History.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PendingWrites.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "support/FreshAppDatabase.h"

namespace testsupport {

// Undo history, module state, project manager, settings, image groups, keyword catalogue and the
// writes kept for a busy file, made fresh when the guard is made and again when it goes. Its place
// among a fixture's members decides when: held last, the resets come after the other members are made and
// before they go, as the fixture's own set-up and tear-down would run them; held before members that set a
// singleton up as they are made (the application object wires the project manager), what those set up stays.
// The image groups listen on the event bus there is when they are reset.
class FreshSingletons {
public:
    FreshSingletons() { Reset(); }
    ~FreshSingletons() { Reset(); }
    FreshSingletons(const FreshSingletons&) = delete;
    FreshSingletons& operator=(const FreshSingletons&) = delete;

private:
    static void Reset() {
        // Kept writes name the objects and files of the test before.
        PersistenceManager::Instance().Kept().Reset();
        // The history waits for its background saves, which write through the project manager.
        History::Reset();
        ModuleManager::Reset();
        ProjectManager::Reset();
        SettingsManager::ResetForTesting();
        ImageGroupManager::ResetInstance();
        KeywordManager::ResetInstance();
    }
};

} // namespace testsupport
