#pragma once
// The program's catalogue synchronisation as a wizard sees it (whether it runs, when it starts,
// how far it has come), handed to each wizard made: the album, gallery and ordering wizards.
#include "modules/wizard/CatalogueSyncSource.h"

CatalogueSyncSource ProgramCatalogueSync();
