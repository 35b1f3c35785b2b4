#pragma once
// A page of the new-gallery wizard: it works on the wizard's working copy of the gallery (its
// data object), which it reads when it opens and writes when the user leaves it with Next. A page
// never holds back Next unless it says so. Made with std::make_shared by a subclass; main thread
// only.
#include "modules/wizard/WizardStepBase.h"

#include <memory>

namespace GD::Data {
class GalleryData;
}

namespace GD::GalleryWizard {

class StepBase : public WizardStepBase {
public:
    explicit StepBase(std::shared_ptr<Data::GalleryData> gallery);

    // The data object as a gallery; nothing when it holds anything else.
    std::shared_ptr<Data::GalleryData> Gallery() const;
    void SetGallery(std::shared_ptr<Data::GalleryData> gallery);

    bool Validate() override { return true; }
};

} // namespace GD::GalleryWizard
