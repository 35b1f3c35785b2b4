#pragma once
// The row of one print lab in the wizard's lab list: the lab's name. Rows compare by the labs'
// names, telling upper from lower case, for sorting a list of them.
#include "core/types/IComparer.h"
#include "modules/wizard/WizardListRow.h"

#include <memory>

class Company;

class CompanyListEntry : public WizardListRow, public GlobalDefs::IComparer {
public:
    // What a step choosing a print lab says when Next finds none chosen.
    inline static constexpr const char* kSelectCompany = "Please select a print company.";

    explicit CompanyListEntry(std::shared_ptr<Company> lab);

    const std::shared_ptr<Company>& Lab() const { return mLab; }

    // The byte order of the two labs' names (below 0, 0, above 0); `field` is not used. Both
    // objects are expected to be rows of this class: any other object sorts first, so the order
    // stays a strict weak order whatever the list holds.
    std::int32_t Compare(const IComparer& a, const IComparer& b, std::int32_t field) const override;

private:
    std::shared_ptr<Company> mLab;
};
