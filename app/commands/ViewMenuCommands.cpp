#include "app/commands/ViewMenuCommands.h"

#include "app/App.h"
#include "app/commands/CommandEvents.h"
#include "core/events/EventId.h"
#include "persistence/settings/SettingsManager.h"

#include <cstdint>

namespace {

// A switch stored as a preference: a missing value reads as off, so the first use stores on.
void TogglePreference(EventManager& bus, const char* key, std::int32_t announcement) {
    auto& settings = SettingsManager::Instance();
    const Variant stored = settings.GetPreference(key);
    settings.SetPreference(key, Variant(!(!stored.IsNil() && stored.ToBoolean())));
    bus.FireEvent(std::make_shared<EventObject>(EventId(announcement)));
}

} // namespace

bool ViewMenuCommands::_ViewFileNames_Action() {
    TogglePreference(mBus, "ViewFileNames", EventIds::kFileNamesToggled);
    return true;
}

bool ViewMenuCommands::_ViewWarnings_Action() {
    TogglePreference(mBus, "HideWarnings", EventIds::kWarningsToggled);
    return true;
}

bool ViewMenuCommands::_ViewGuides_Action() {
    FireCommand(mBus, App::kViewGuides);
    return true;
}

bool ViewMenuCommands::_ViewSizes_Action() {
    mApp.SetShowGDSizes(!mApp.ShowGDSizes());
    return true;
}

bool ViewMenuCommands::_ViewShowDashboard_Action() {
    mApp.ShowDashboard(false);
    return true;
}
