#pragma once
// The new-gallery wizard's first page, "Gallery Type": ordered through the ordering service
// ("Orvix Direct", with a link to the service's web page) or exported as print files for a lab
// of the catalogue ("Design & Export"). The page opens with the gallery's own kind chosen, and
// every choice, the opening one included, is reported at once (TypeSelected) so the wizard
// follows the route of that kind. Next stores the kind in the gallery; it never holds it back.
// Made with std::make_shared; main thread only.
#include "gallery/wizard/GalleryStepBase.h"
#include "modules/wizard/AlbumType.h"

namespace GD::GalleryWizard {

class TypeStep : public StepBase {
public:
    inline static constexpr const char* kGalleryType = "Gallery Type";
    inline static constexpr const char* kHeader = "How will you be ordering your wall art?";
    inline static constexpr const char* kOrvixDirectDesc =
        "Go straight from design to print by ordering directly from one of our partner labs.";
    inline static constexpr const char* kPresetDesc =
        "Orvix Vuzedido will export a set of print-ready jpg files calibrated to your selected print lab’s "
        "specifications.";
    static constexpr platform::Colour kLinkColor = 0xE25F21;

    explicit TypeStep(std::shared_ptr<Data::GalleryData> gallery);

    // The gallery's kind becomes the one chosen.
    bool Validate() override;

    // The choices while the page shows.
    const std::shared_ptr<FlatUIRadioButton>& DirectButton() const { return mDirectButton; }
    const std::shared_ptr<FlatUIRadioButton>& BasicButton() const { return mBasicButton; }

    // Direct or Basic, whenever a choice becomes selected.
    Delegates<TypeStep&, AlbumType>& TypeSelected() { return mTypeSelected; }

protected:
    void Event_Open() override;

private:
    std::shared_ptr<FlatUIRadioButton> mDirectButton;
    std::shared_ptr<FlatUIRadioButton> mBasicButton;
    Delegates<TypeStep&, AlbumType> mTypeSelected;
};

} // namespace GD::GalleryWizard
