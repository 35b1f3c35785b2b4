#include "album/wizard/PickBookLine.h"

#include "core/types/TextCompare.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"

PickBookLine::PickBookLine() : CatalogueListStep(kBookLine, kSelectBookLine) {}

PickBookLine::RowList PickBookLine::MakeRows() {
    RowList rows;
    const auto& lab = PrintCompany();
    if (!lab)
        return rows;
    for (auto& line : Settings().GetBookLines(lab->Id(), Direct()))
        rows.push_back(std::make_shared<BookLineListEntry>(line));
    return rows;
}

bool PickBookLine::SameKey(const std::string& a, const std::string& b) const {
    return EqualsIgnoringCase(a, b);
}
