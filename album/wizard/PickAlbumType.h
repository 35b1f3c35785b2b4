#pragma once
// The first step of every sequence of the new-album wizard: how the album will be ordered. Three
// choices, through the ordering service, a preset lab size ("Design & Export") or a custom size;
// picking one re-routes the wizard at once (AlbumTypePicked), and Next adjusts the wizard's page
// and cover sizes to the type chosen. The step also links to the ordering service's web site
// and, from its information button, to the tutorials page.
//
// One object heads all three sequences. Made with std::make_shared; main thread only.
#include "album/wizard/WizardStep.h"

#include <optional>

class PickAlbumType : public WizardStep {
public:
    inline static constexpr const char* kAlbumType = "Album Type";
    inline static constexpr const char* kHeader = "How will you be ordering your album?";
    inline static constexpr const char* kOrvixDirectDesc =
        "Create an album and have it ordered and printed directly through Orvix Vuzedido from participating "
        "labs or album companies. Remove the frustrations of ordering, let Orvix do the work.";
    inline static constexpr const char* kPresetDesc =
        "Orvix Vuzedido has {LABCOUNT}+ labs and {ALBUMCOUNT}+ album sizes and specs already preloaded to "
        "save "
        "you time when designing. Simply choose from the available sizes, design your album and export your "
        "print-ready files.";
    inline static constexpr const char* kCustomTitle = "Custom Size";
    inline static constexpr const char* kCustomDesc =
        "Don't see your size or album company? With Vevez Uruduve, you can create a custom size manually, so "
        "you can design for any book.";
    // The tutorials page, below the product web site's address.
    inline static constexpr const char* kTutorialsPath = "/v7-orvix-direct-or-design-and-export-tutorials";
    static constexpr platform::Colour kLinkColor = 0xE25F21;
    // What the counts read when the catalogue cannot be read.
    static constexpr int kFallbackLabCount = 100;
    static constexpr int kFallbackAlbumCount = 1200;

    PickAlbumType();

    // In place of the preset choice's text while the catalogue holds no album size.
    inline static constexpr const char* kNoCatalogueDesc =
        "No print-lab sizes are loaded yet: the catalogue of labs and album sizes arrives when Orvix "
        "Vuzedido first reaches the ordering service. Until then, choose Custom Size and enter your "
        "lab's album size.";
    // Added to the ordering service's text while no partner lab offers albums through it.
    inline static constexpr const char* kNoPartnerLabs =
        " No partner labs are listed yet: they arrive when Orvix Vuzedido reaches the ordering service.";

    // The preset choice's text for these catalogue counts: labs down to tens and sizes down to
    // hundreds (fewer are given as they are); kNoCatalogueDesc without album sizes.
    static std::string PresetDescription(int labCount, int albumCount);
    // The type a new album starts on, by the catalogue as the step read it when it last opened:
    // the ordering service when partner labs offer albums through it, else a lab's preset size
    // when the catalogue has any, else a custom size. The ordering service when the catalogue
    // could not be read.
    AlbumType NewAlbumType() const;

    // The choices of the form shown; nothing while the step is not shown.
    const std::shared_ptr<FlatUIRadioButton>& DirectButton() const { return mDirectButton; }
    const std::shared_ptr<FlatUIRadioButton>& BasicButton() const { return mBasicButton; }
    const std::shared_ptr<FlatUIRadioButton>& CustomButton() const { return mCustomButton; }

    // Selects the choice of that type, as a click on it does.
    void Choose(AlbumType type);

    // Sets the wizard's kind and prepares its sizes for the chosen type; never blocks.
    bool Validate() override;

    // Raised whenever a choice becomes selected, by the user or by the form's preselection.
    Delegates<PickAlbumType&, AlbumType>& AlbumTypePicked() { return mAlbumTypePicked; }

protected:
    // Builds the form and selects the type the wizard follows.
    void Event_Open() override;

private:
    std::shared_ptr<FlatUIRadioButton> mDirectButton;
    std::shared_ptr<FlatUIRadioButton> mBasicButton;
    std::shared_ptr<FlatUIRadioButton> mCustomButton;
    Delegates<PickAlbumType&, AlbumType> mAlbumTypePicked;
    std::optional<int> mPartnerLabCount;
    std::optional<int> mAlbumCount;
};
