#pragma once
// The cover step of an album with a preset lab size or a custom size: no cover, a cover of a
// typed width, height and resolution (in the page size's units), or a cover template, a JPEG or
// PNG file whose pixel size becomes the cover size and which becomes the cover's picture.
//
// The step keeps no result of its own: it opens on the wizard's page size, cover size and cover
// file, and only a validation that passes writes the chosen cover back. A template file is
// checked when it is picked and again at Next: a file that does not decode, or that declares
// more than kMaxPixels on a side or more pixels than one picture may take, is refused with a
// message and leaves the earlier choice as it was.
#include "album/wizard/WizardStep.h"

#include <memory>
#include <optional>
#include <string>

class FlatUILabel;
class FlatUIRadioButton;
class LinkText;
class WizardSize;
namespace platform {
class Picture;
}

class PickCustomCover : public WizardStep {
public:
    inline static constexpr const char* kCover = "Cover";
    inline static constexpr const char* kNoCoverTitle = "No Cover";
    inline static constexpr const char* kNoCoverDesc =
        "Select this option if you do not plan on designating a cover for your album.";
    inline static constexpr const char* kCustomCoverTitle = "Custom Cover Size";
    inline static constexpr const char* kCustomCoverDesc =
        "Enter the width, height, and DPI of your custom cover.";
    inline static constexpr const char* kCoverTemplateTitle = "Cover Template";
    inline static constexpr const char* kCoverTemplateSubtitle = "( JPEG , PNG )";
    inline static constexpr const char* kCoverTemplateDesc =
        "Select a template file from your computer to use as your cover to design on.";
    inline static constexpr const char* kSelectFile = "Select File";
    inline static constexpr const char* kChangeFile = "Change File";
    inline static constexpr const char* kOpenCoverTemplate = "Open Jpeg or PNG as Cover Template";
    inline static constexpr const char* kTooSmall =
        "Please enter the height and width of your custom cover, or select a different cover option.";
    inline static constexpr const char* kTooLarge =
        "The cover size you have specified is too large to be exported. Please verify that you are using the "
        "same units as you provided in the previous step.";
    inline static constexpr const char* kVeryLarge =
        "The cover size you have entered is very large and Orvix Vuzedido may not be able to safely export "
        "the "
        "image for print. Would you like to use this cover size anyway?";
    inline static constexpr const char* kTemplateTooLarge =
        "The template image you have selected is too large to be opened by Orvix Vuzedido.";
    inline static constexpr const char* kTemplateUnreadable =
        "The template file you have selected could not be opened. Please select a JPEG or PNG picture.";

    static constexpr int kMaxPixels = 30000;
    // The resolution of a template whose file names none.
    static constexpr int kUnstatedDpi = 72;
    static constexpr int kVeryLargeWidth = 15000;
    static constexpr int kVeryLargeHeight = 8000;
    // The template path is shown in at most this many characters, the start cut to "...".
    static constexpr std::size_t kShownPathLength = 60;

    PickCustomCover();

    // Applies the selected choice to the wizard's cover; false keeps the wizard on the step.
    bool Validate() override;

    // Asks for a template file and takes it when it opens. True when a file was taken now or had
    // been taken before.
    bool LoadCoverImage();

    // The form while the step shows.
    const std::shared_ptr<FlatUIRadioButton>& NoCoverButton() const { return mNoCoverButton; }
    const std::shared_ptr<FlatUIRadioButton>& CustomButton() const { return mCustomButton; }
    const std::shared_ptr<FlatUIRadioButton>& TemplateButton() const { return mTemplateButton; }
    const std::shared_ptr<WizardSize>& CustomCoverSize() const { return mCustomCoverSize; }
    const std::shared_ptr<FlatUILabel>& TemplateFileLabel() const { return mTemplateFileLabel; }
    const std::shared_ptr<LinkText>& TemplateAddSwap() const { return mTemplateAddSwap; }

protected:
    void Event_Open() override;
    // The template choice became selected: without a file yet, asks for one, and falls back to no
    // cover when the user picks none.
    virtual void OnCoverTemplatePicked(FlatUIRadioButton& button);
    // "Select File" / "Change File": a file taken, or one taken before, selects the template choice.
    virtual void OnTemplateAddSwapClicked();

private:
    // Shows CoverPath (shortened and shrunk to fit) with the link after it, and selects the
    // template choice when there is a path, no cover when there is none.
    void UpdateTemplateFileLabel();
    // A template file: its picture and the resolution it is to be printed at.
    struct Template {
        std::shared_ptr<platform::Picture> Picture;
        int Dpi = 0;
    };
    // The template at `path` decoded, or nothing after telling the user why it cannot be used.
    // Its resolution is the file's own, read from its bytes (72 when it says none, as a picture
    // that names no density is taken everywhere): the decoder's picture always says 72.
    std::optional<Template> OpenTemplate(const std::string& path);
    bool ValidateCustomSize();
    bool ValidateTemplate();

    std::shared_ptr<FlatUIRadioButton> mNoCoverButton;
    std::shared_ptr<FlatUIRadioButton> mCustomButton;
    std::shared_ptr<WizardSize> mCustomCoverSize;
    std::shared_ptr<FlatUIRadioButton> mTemplateButton;
    std::shared_ptr<FlatUILabel> mTemplateFileLabel;
    std::shared_ptr<LinkText> mTemplateAddSwap;
};
