#pragma once
// A page of the new-gallery wizard: it works on the wizard's working copy of the gallery (its
// data object), which it reads when it opens and writes when the user leaves it with Next. A page
// never holds back Next unless it says so. Made with std::make_shared by a subclass; main thread
// only.
#include "modules/wizard/WizardStepBase.h"

#include <memory>

class FlatUILabel;

namespace GD::Data {
class GalleryData;
}

namespace GD::GalleryWizard {

class StepBase : public WizardStepBase {
public:
    // Said by the print-lab pages while the catalogue holds no lab they may offer. A gallery is
    // then made without a lab, as the module can show it, rather than not at all.
    inline static constexpr const char* kNoWallArtLabs =
        "No print lab with wall-art sizes is loaded yet: the catalogue of labs arrives when Orvix Vuzedido "
        "reaches the ordering service. The gallery can be made now; its canvas sizes come with its lab once "
        "the catalogue is here.";
    // The review's lab line for a gallery without one.
    inline static constexpr const char* kNoLabYet = "No lab yet";

    explicit StepBase(std::shared_ptr<Data::GalleryData> gallery);

    // The data object as a gallery; nothing when it holds anything else.
    std::shared_ptr<Data::GalleryData> Gallery() const;
    void SetGallery(std::shared_ptr<Data::GalleryData> gallery);

    bool Validate() override { return true; }

    // The note that no lab can be offered, while shown.
    const std::shared_ptr<FlatUILabel>& NoLabsNote() const { return mNoLabsNote; }

protected:
    // Whether the page may be left without a lab: the catalogue, no longer being loaded, offers
    // none.
    bool NoLabToChoose(bool listEmpty) const;
    // Shows `note` at (20, top) while `noLabs`, and takes it away otherwise.
    void ShowNoLabsNote(bool noLabs, int top, const char* note = kNoWallArtLabs);

private:
    std::shared_ptr<FlatUILabel> mNoLabsNote;
};

} // namespace GD::GalleryWizard
