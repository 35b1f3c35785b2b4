#include "album/wizard/PickCustomSize.h"

#include "album/wizard/WizardSize.h"
#include "imaging/helpers/PictureLoading.h"
#include "persistence/settings/PrintSize.h"
#include "ui/controls/FlatUIRadioButton.h"

namespace {

int Pixels(double value, const WizardSize& units) {
    return ImageHelper::ConvertToPixels(value, units.DPI, units.Units);
}

} // namespace

PickCustomSize::PickCustomSize() {
    SetName(kAlbumSize);
}

void PickCustomSize::Event_Open() {
    const auto page = PSize();
    AddHeader("");
    mLeftButton = AddRadioChoice(kSpreadsTitle, kLeftStart, kSpreadsDesc, nullptr, nullptr);
    mLeftSpreadsSize =
        std::make_shared<WizardSize>(page->Width(), page->Height(), page->Dpi(), page->Units());
    AddCustomSizeEntry(kSpread, mLeftSpreadsSize, "", nullptr);

    mRightButton = AddRadioChoice(kSingleFLTitle, kRightStart, kSingleFLDesc, nullptr, nullptr);
    mRightSpreadsSize =
        std::make_shared<WizardSize>(page->Width(), page->Height(), page->Dpi(), page->Units());
    mRightPageSize = std::make_shared<WizardSize>(page->SingleWidth, page->SingleHeight, WizardSize::kNoDPI,
                                                  WizardSize::kNoUnits);
    AddCustomSizeEntry(kSpread, mRightSpreadsSize, KSinglePage, mRightPageSize);

    (page->SingleFirstLast ? mRightButton : mLeftButton)->SetSelected(true);
}

bool PickCustomSize::Validate() {
    if (mLeftButton && mLeftButton->Selected())
        return ValidateSpreadsOnly();
    if (mRightButton && mRightButton->Selected())
        return ValidateSingleFirstLast();
    return false;
}

bool PickCustomSize::ValidateSpreadsOnly() {
    const WizardSize& spread = *mLeftSpreadsSize;
    const int w = Pixels(spread.Width, spread);
    const int h = Pixels(spread.Height, spread);
    if (!AbortIf(w < 1 || h < 1, kTooSmall) || !AbortIf(w > kMaxPixels || h > kMaxPixels, kTooLarge) ||
        !WarnIf(w <= kVerySmallWidth || h <= kVerySmallHeight, kVerySmall) ||
        !WarnIf(w > kVeryLargeWidth || h > kVeryLargeHeight, kVeryLarge))
        return false;

    const auto page = PSize();
    page->SingleFirstLast = false;
    page->Direct = false;
    // The units first: a length given a size without units could not be worked out in pixels.
    page->SetUnits(spread.Units);
    page->SetWidth(spread.Width);
    page->SetHeight(spread.Height);
    page->SetDpi(spread.DPI);
    if (const auto cover = CoverSize())
        cover->SetUnits(page->Units());
    return true;
}

bool PickCustomSize::ValidateSingleFirstLast() {
    const WizardSize& spread = *mRightSpreadsSize;
    const WizardSize& single = *mRightPageSize;
    const int sw = Pixels(spread.Width, spread);
    const int sh = Pixels(spread.Height, spread);
    const int pw = Pixels(single.Width, spread);
    const int ph = Pixels(single.Height, spread);
    if (!AbortIf(sw < 1 || sh < 1 || pw < 1 || ph < 1, kTooSmall) ||
        !AbortIf(sw > kMaxPixels || sh > kMaxPixels || pw > kMaxPixels || ph > kMaxPixels, kTooLarge) ||
        !WarnIf(sw > kVeryLargeWidth || sh > kVeryLargeHeight || pw > kVeryLargeHeight ||
                    ph > kVeryLargeHeight,
                kVeryLarge) ||
        !WarnIf(ph != sh, kInconsistentHeight) || !WarnIf(sw > 2.2 * pw || sw < 1.8 * pw, kInconsistentWidth))
        return false;

    const auto page = PSize();
    page->SingleFirstLast = true;
    page->Direct = false;
    // The units first: a length given a size without units could not be worked out in pixels.
    page->SetUnits(spread.Units);
    page->SetWidth(spread.Width);
    page->SetHeight(spread.Height);
    page->SetDpi(spread.DPI);
    page->SingleWidth = single.Width;
    page->SingleHeight = single.Height;
    return true;
}
