// The large picture's whole-picture effects, rotation and colour conversion.
#include "core/types/FException.h"
#include "imaging/helpers/ColorConversion.h"
#include "imaging/helpers/EffectKernels.h"
#include "imaging/helpers/LargePictureObject.h"

#include <algorithm>
#include <cmath>

namespace ImageHelper {

void LargePictureObject::Blur(int radius) {
    if (radius <= 0)
        return;
    if (radius > kBoxBlurThreshold)
        BlurStore(*mPixels, BoxBlurWeights(radius / 3.0, 3));
    else
        BlurStore(*mPixels, GaussianWeights(radius));
}

void LargePictureObject::ContrastEffect(int value) {
    ApplyContrast(*mPixels, value);
}

void LargePictureObject::GrayscaleEffect(int grayscaleType) {
    ApplyGrayscale(*mPixels, grayscaleType);
}

void LargePictureObject::SepiaEffect(int value) {
    ApplySepia(*mPixels, value);
}

void LargePictureObject::HorizontalFlipEffect() {
    mPixels->HMirror();
}

void LargePictureObject::SetOpacity(int value) {
    const auto alpha = mPixels->AlphaChannel();
    if (!alpha)
        throw FException("SetOpacity: the picture has no alpha channel");
    alpha->FillRect(static_cast<std::uint8_t>(255 - std::clamp(value, 0, 255)));
}

std::shared_ptr<LargePictureObject> LargePictureObject::Rotate(double angle,
                                                               platform::Colour background) const {
    const double radians = angle * 3.14159265358979323846 / 180.0;
    const double c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
    const double w = Width(), h = Height();
    // A whisker below a whole number is that number (quarter turns must not grow a pixel).
    const int width = std::max(1, static_cast<int>(std::ceil(w * c + h * s - 1e-6)));
    const int height = std::max(1, static_cast<int>(std::ceil(w * s + h * c - 1e-6)));
    auto rotated =
        std::make_shared<LargePictureObject>(CreateMBSPicture(width, height, mPixels->ImageFormat()));
    RotateInto(*mPixels, *rotated->MBSPicture(), angle, background);
    return rotated;
}

std::shared_ptr<LargePictureObject>
LargePictureObject::ConvertColorProfile(const std::string& inputProfileData,
                                        const std::string& outputProfileData) const {
    if (SameOrMissingProfiles(inputProfileData, outputProfileData))
        return std::make_shared<LargePictureObject>(mPixels);
    auto copy = CreateMBSPicture(Width(), Height(), mPixels->ImageFormat());
    copy->CopyPixels(*mPixels, 0, 0, Width(), Height(), 0, 0);
    ConvertStoreColors(*copy, inputProfileData, outputProfileData);
    return std::make_shared<LargePictureObject>(copy);
}

} // namespace ImageHelper
