#include "gallery/pricing/PricingDialogs.h"

#include "ui/dialogs/FlatUIDialogPanelBase.h"
#include "ui/dialogs/FlatUIDialogWindow.h"

namespace PricingDialogs {

namespace {

Placer& RegisteredPlacer() {
    static Placer placer;
    return placer;
}

Runner& RegisteredRunner() {
    static Runner runner;
    return runner;
}

} // namespace

void SetPlacer(Placer placer) {
    RegisteredPlacer() = std::move(placer);
}

void SetRunner(Runner runner) {
    RegisteredRunner() = std::move(runner);
}

bool Show(const std::shared_ptr<FlatUIDialogPanelBase>& panel) {
    if (const auto& runner = RegisteredRunner())
        return runner(panel);
    const auto window = FlatUIDialogWindow::Create(panel);
    if (const auto& placer = RegisteredPlacer())
        placer(*window);
    window->ShowModal();
    return window->Result();
}

} // namespace PricingDialogs
