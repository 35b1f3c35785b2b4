#pragma once
// Wires the wizards and the main top bar's sub-project and order flows to the services of the
// layers above them: the catalogue synchronisation, the online service's health, the order state
// of a sub-project, and the wizards that later parts of the program bring.

#include "modules/framework/MainTopBar.h"

// The main top bar's wizards and service checks, which the main window hands to the bar it makes.
MainTopBar::Services MainTopBarServices();
