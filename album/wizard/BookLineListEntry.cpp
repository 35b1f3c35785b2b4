#include "album/wizard/BookLineListEntry.h"

BookLineListEntry::BookLineListEntry(std::string name)
    : WizardListRow(name.empty() ? kUncategorized : name), mName(std::move(name)) {}
