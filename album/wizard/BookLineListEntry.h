#pragma once
// The row of one book line in the wizard's book line list: the line's name, or "All Album Lines"
// for the sizes that belong to no line (an empty name, which stands for every line).
#include "modules/wizard/WizardListRow.h"

#include <string>

class BookLineListEntry : public WizardListRow {
public:
    inline static constexpr const char* kUncategorized = "All Album Lines";

    explicit BookLineListEntry(std::string name);

    // The line exactly as the catalogue holds it; empty for no line.
    const std::string& Name() const { return mName; }

private:
    std::string mName;
};
