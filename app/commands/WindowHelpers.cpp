// Least forms of the application object's window helpers, until the application object's own
// replace them: the program opens no extra windows and no dashboard yet, and runs no order
// upload service.
#include "app/App.h"
#include "app/commands/CommandEvents.h"
#include "persistence/settings/SettingsManager.h"

void App::CloseExtraneousWindows() {}

void App::ShowDashboard(bool) {}

bool App::ShowGDSizes() {
    return !SettingsManager::Instance().GetBooleanPreference("HideGDSizes", false);
}

void App::SetShowGDSizes(bool show) {
    SettingsManager::Instance().SetPreference("HideGDSizes", Variant(!show));
    FireCommand(EventManager(), kViewSizes);
}

const std::shared_ptr<OrderUploadService>& App::OrderService() const {
    static const std::shared_ptr<OrderUploadService> none;
    return none;
}
