#include "model/project/ModuleManager.h"

#include "core/events/EventManager.h"
#include "core/events/EventRecords.h"
#include "core/types/FException.h"
#include "model/project/ProjectEvents.h"

namespace {

std::unique_ptr<ModuleManager>& Current() {
    static std::unique_ptr<ModuleManager> manager;
    return manager;
}

void Announce(const std::shared_ptr<EventObject>& e) {
    auto* bus = EventManager::Current();
    if (!bus)
        throw FException("ModuleManager: there is no event bus to announce the module on");
    bus->FireEvent(e);
}

} // namespace

ModuleManager& ModuleManager::Instance() {
    auto& manager = Current();
    if (!manager)
        manager.reset(new ModuleManager());
    return *manager;
}

void ModuleManager::Reset() {
    if (auto& manager = Current()) {
        manager->mActiveModule = ModuleManager().mActiveModule;
        manager->mModuleViewLookup = nullptr;
    }
}

std::shared_ptr<IModuleView> ModuleManager::GetActiveModule() const {
    return mModuleViewLookup ? mModuleViewLookup(mActiveModule) : nullptr;
}

void ModuleManager::IsolateModule(GlobalDefs::EnumModuleView module) {
    mActiveModule = module;
    Announce(std::make_shared<ModuleIsolateEvent>(module));
}

void ModuleManager::IsolateModule(GlobalDefs::EnumSubProjects kind) {
    IsolateModule(GlobalDefs::ModuleViewFor(kind));
}

void ModuleManager::LoadTheme() {
    Announce(std::make_shared<ThemeLoadedEvent>());
}
