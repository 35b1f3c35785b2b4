#pragma once
// The step list of the Photoshop export wizard: the wizard's steps, with two notes at its foot,
// what the export needs of Photoshop and that background patterns are not exported.
#include "modules/wizard/WizardStepListBase.h"

#include <memory>

class FlatUILabel;

class PsdStepList : public WizardStepListBase {
public:
    inline static constexpr const char* kPSDRequiredVersion = "PSD Export requires Photoshop CS6 or later.";
    inline static constexpr const char* kNoPatternExport =
        "* Due to vendor licensing restrictions background patterns will not be exported to PSD.";
    static constexpr platform::Colour kPatternNoteColor = 0xE25F21;

    // Made when the list opens.
    const std::shared_ptr<FlatUILabel>& UsageLabel() const { return mUsageLabel; }
    const std::shared_ptr<FlatUILabel>& PatternLabel() const { return mPatternLabel; }

protected:
    void Event_Open() override;

private:
    std::shared_ptr<FlatUILabel> mUsageLabel;
    std::shared_ptr<FlatUILabel> mPatternLabel;
};
