#pragma once
// How the client pricing dialogs are shown: each in a modal dialog window of its own, placed by
// the placement the application registers at start-up (centred on the screen of the main
// window); tests register a runner that answers without showing a window.
#include <functional>
#include <memory>

class FlatUIDialogPanelBase;
class FlatUIDialogWindow;

namespace PricingDialogs {

// Shows the panel modally and answers the window's Result.
using Runner = std::function<bool(const std::shared_ptr<FlatUIDialogPanelBase>& panel)>;
using Placer = std::function<void(FlatUIDialogWindow& window)>;

void SetPlacer(Placer placer);
// Replaces the modal showing; nothing restores the window.
void SetRunner(Runner runner);
bool Show(const std::shared_ptr<FlatUIDialogPanelBase>& panel);

} // namespace PricingDialogs
