#pragma once
// The row of one catalogue album size in the wizard's size list: the size's name as the catalogue
// holds it, without dimensions.
#include "modules/wizard/WizardListRow.h"

#include <memory>

class PrintSize;

class PrintSizeListEntry : public WizardListRow {
public:
    explicit PrintSizeListEntry(std::shared_ptr<PrintSize> size);

    const std::shared_ptr<PrintSize>& Size() const { return mSize; }

private:
    std::shared_ptr<PrintSize> mSize;
};
