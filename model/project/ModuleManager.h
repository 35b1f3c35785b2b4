#pragma once
// Knows which module view of the main window is active and switches between them. It shows and
// hides nothing itself: it records the module and announces it on the event bus, and each module
// view shows itself when the announced module is its own and hides itself otherwise.
#include "model/project/ProjectKinds.h"

#include <functional>
#include <memory>

// The main window's view of a module, as the module manager hands it out. The views live above
// this library and derive from it; whoever asks for the active module knows their class.
class IModuleView {
public:
    virtual ~IModuleView() = default;
};

class ModuleManager {
public:
    // The main window registers how its views are found.
    using ModuleViewLookup = std::function<std::shared_ptr<IModuleView>(GlobalDefs::EnumModuleView module)>;

    // The one manager, made on first use.
    static ModuleManager& Instance();
    // Tests: the manager as a fresh one is, in the same place, so that what was handed it before
    // (the project manager and its parts, a canvas) reaches the fresh state.
    static void Reset();

    virtual ~ModuleManager() = default;
    ModuleManager(const ModuleManager&) = delete;
    ModuleManager& operator=(const ModuleManager&) = delete;

    // Writing it switches no view and announces nothing.
    GlobalDefs::EnumModuleView ActiveModule() const { return mActiveModule; }
    void SetActiveModule(GlobalDefs::EnumModuleView module) { mActiveModule = module; }

    // The main window's view of the active module; nullptr before the main window registers.
    virtual std::shared_ptr<IModuleView> GetActiveModule() const;
    void SetModuleViewLookup(ModuleViewLookup lookup) { mModuleViewLookup = std::move(lookup); }

    // Makes the module the active one, then announces it (event 3) synchronously, so listeners
    // already read the new module. Isolating the active module announces it again.
    virtual void IsolateModule(GlobalDefs::EnumModuleView module);
    // The module that edits sub-projects of that kind; the album designer for any other value.
    virtual void IsolateModule(GlobalDefs::EnumSubProjects kind);
    // Announces that the interface theme has been loaded (event 2); loads nothing itself.
    virtual void LoadTheme();

private:
    ModuleManager() = default;

    GlobalDefs::EnumModuleView mActiveModule = GlobalDefs::EnumModuleView::AlbumZudodadu;
    ModuleViewLookup mModuleViewLookup;
};
