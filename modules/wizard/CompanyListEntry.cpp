#include "modules/wizard/CompanyListEntry.h"

#include "persistence/settings/CatalogueRecords.h"

namespace {

const std::string& NameOf(const CompanyListEntry& row) {
    static const std::string none;
    return row.Lab() ? row.Lab()->Name : none;
}

} // namespace

CompanyListEntry::CompanyListEntry(std::shared_ptr<Company> lab)
    : WizardListRow(lab ? lab->Name : std::string()), mLab(std::move(lab)) {}

std::int32_t CompanyListEntry::Compare(const IComparer& a, const IComparer& b, std::int32_t) const {
    const auto* first = dynamic_cast<const CompanyListEntry*>(&a);
    const auto* second = dynamic_cast<const CompanyListEntry*>(&b);
    if (!first || !second)
        return first ? 1 : second ? -1 : 0;
    const int order = NameOf(*first).compare(NameOf(*second));
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}
