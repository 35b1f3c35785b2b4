#pragma once
// The size step of a custom-size album: the user picks one of two layouts, "Spreads Only" (left
// start) or "Spreads + Single First/Last" (right start), and types the spread size, and for the
// second layout also the single-page size, which shares the spread's units and resolution.
//
// The step opens on what the wizard's page size holds and keeps the numbers typed for each
// layout apart. Only a validation that passes every check writes the chosen layout back into the
// wizard's page size (and, for spreads only, the page units into the cover size); a refusal or a
// warning answered No leaves both untouched.
#include "album/wizard/WizardStep.h"

#include <memory>

class FlatUIRadioButton;
class WizardSize;

class PickCustomSize : public WizardStep {
public:
    inline static constexpr const char* kAlbumSize = "Album Size";
    inline static constexpr const char* kSpreadsTitle = "Spreads Only";
    inline static constexpr const char* kLeftStart = "(Left Start)";
    inline static constexpr const char* kSpreadsDesc =
        "Designing a book that has only spreads? Enter the width, height, DPI, and units of your desired "
        "spread size.";
    inline static constexpr const char* kSingleFLTitle = "Spreads + Single First/Last";
    inline static constexpr const char* kRightStart = "(Right Start)";
    inline static constexpr const char* kSingleFLDesc =
        "Designing an album with single first and last pages? Enter the width, height, DPI, and units of "
        "your desired spread size, as well as your single page size.";
    inline static constexpr const char* kSpread = "Spread:";
    inline static constexpr const char* KSinglePage = "Single Page:";
    inline static constexpr const char* kTooSmall =
        "Please select your album type and enter the Width, Height, DPI, and Units of the album size.";
    inline static constexpr const char* kTooLarge =
        "The selected album size is too large to export. Please "
        "verify the Width, Height, DPI and Units you have entered.";
    inline static constexpr const char* kVerySmall =
        "The selected album is extremely small and will export at "
        "a very low resolution. Would you like to continue anyway?";
    inline static constexpr const char* kVeryLarge =
        "The selected album is extremely large and Orvix Vuzedido may be unstable during export. Would you "
        "like to continue anyway?";
    inline static constexpr const char* kInconsistentHeight =
        "It is extremely uncommon for a lab to require singles and spreads with different heights. Do you "
        "wish to continue anyway?";
    inline static constexpr const char* kInconsistentWidth =
        "Spread width is normally close to or exactly double the single page width. Do you wish to continue "
        "anyway?";

    // Pixel limits of a spread: beyond kMaxPixels nothing can be exported; beyond the "very large"
    // sizes the export may run out of memory; up to the "very small" sizes the print is coarse.
    static constexpr int kMaxPixels = 30000;
    static constexpr int kVeryLargeWidth = 14000;
    static constexpr int kVeryLargeHeight = 7000;
    static constexpr int kVerySmallWidth = 600;
    static constexpr int kVerySmallHeight = 300;

    PickCustomSize();

    // Checks the selected layout's sizes in whole pixels: refuses sizes under one pixel or over
    // kMaxPixels, warns about unusual ones; on a pass writes them into the page size.
    bool Validate() override;

    // The controls and sizes of the form while the step shows.
    const std::shared_ptr<FlatUIRadioButton>& LeftButton() const { return mLeftButton; }
    const std::shared_ptr<FlatUIRadioButton>& RightButton() const { return mRightButton; }
    const std::shared_ptr<WizardSize>& LeftSpreadsSize() const { return mLeftSpreadsSize; }
    const std::shared_ptr<WizardSize>& RightSpreadsSize() const { return mRightSpreadsSize; }
    const std::shared_ptr<WizardSize>& RightPageSize() const { return mRightPageSize; }

protected:
    void Event_Open() override;

private:
    bool ValidateSpreadsOnly();
    bool ValidateSingleFirstLast();

    std::shared_ptr<FlatUIRadioButton> mLeftButton;
    std::shared_ptr<WizardSize> mLeftSpreadsSize;
    std::shared_ptr<FlatUIRadioButton> mRightButton;
    std::shared_ptr<WizardSize> mRightSpreadsSize;
    std::shared_ptr<WizardSize> mRightPageSize;
};
