#include "album/wizard/PrintSizeListEntry.h"

#include "persistence/settings/PrintSize.h"

PrintSizeListEntry::PrintSizeListEntry(std::shared_ptr<PrintSize> size)
    : WizardListRow(size ? size->Name : std::string()), mSize(std::move(size)) {}
