#include "gallery/wizard/GalleryStepBase.h"

#include "gallery/data/GalleryData.h"

namespace GD::GalleryWizard {

StepBase::StepBase(std::shared_ptr<Data::GalleryData> gallery) {
    SetGallery(std::move(gallery));
}

std::shared_ptr<Data::GalleryData> StepBase::Gallery() const {
    const auto* gallery = std::any_cast<std::shared_ptr<Data::GalleryData>>(&DataObject());
    return gallery ? *gallery : nullptr;
}

void StepBase::SetGallery(std::shared_ptr<Data::GalleryData> gallery) {
    SetDataObject(std::move(gallery));
}

} // namespace GD::GalleryWizard
