#include "gallery/wizard/GalleryStepBase.h"

#include "gallery/data/GalleryData.h"
#include "modules/wizard/WizardNote.h"
#include "ui/widgets/FlatUILabel.h"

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

bool StepBase::NoLabToChoose(bool listEmpty) const {
    return listEmpty && !CatalogueSync().CurrentProgress().Syncing;
}

void StepBase::ShowNoLabsNote(bool noLabs, int top, const char* note) {
    // A note of an earlier showing closed with the page.
    if (mNoLabsNote && mNoLabsNote->Closed())
        mNoLabsNote.reset();
    if (mNoLabsNote && !noLabs) {
        mNoLabsNote->Close();
        mNoLabsNote.reset();
    }
    if (!noLabs || mNoLabsNote)
        return;
    mNoLabsNote = MakeWizardNote(note, {20, top, Width() - 40, 80});
    AddChild(mNoLabsNote);
}

} // namespace GD::GalleryWizard
