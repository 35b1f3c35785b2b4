#pragma once
// Wires the wizard framework and the main top bar's sub-project and order flows to the services
// of the layers above them: the catalogue synchronisation's flag, the online service's health,
// the order state of a sub-project, and the wizards that later parts of the program bring.

#include "modules/framework/MainTopBar.h"

// At start-up, before the main window is made.
void RegisterWizardServices();
// The main top bar's wizards and service checks, which the main window hands to the bar it makes.
MainTopBar::Services MainTopBarServices();
// When the application object goes.
void UnregisterWizardServices();
