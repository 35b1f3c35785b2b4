#pragma once
// A page of the image finder (and of its new-project variant): a wizard step bound to the one
// ImageFinderData that every page of the wizard shares. A page builds its controls anew in
// Event_Open each time it is shown, filled from the data, and writes its input back to the data
// when Next is pressed (Validate). Made with std::make_shared by a subclass; main thread only.
#include "images/finder/ImageFinderData.h"
#include "modules/wizard/WizardStepBase.h"

#include <memory>

class WizardMainPanelBase;

class ImageFinderStepBase : public WizardStepBase {
public:
    // Raises FException for a missing data object.
    explicit ImageFinderStepBase(std::shared_ptr<ImageFinderData> data);

    // The data object given to the constructor.
    ImageFinderData& ImageFinderDataObject() const;

    // Builds the page; then, unless the page hides it, the wizard's Next button shows again, which
    // a page left while it was hidden (a search still running) would otherwise leave hidden.
    void Open() override;

protected:
    using Action = ImageFinderData::ImageFinderAction;

    // The wizard's panel showing the step; nothing while the step is not shown.
    std::shared_ptr<WizardMainPanelBase> MainPanel() const;
};
