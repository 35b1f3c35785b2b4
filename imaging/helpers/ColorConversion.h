#pragma once
// Conversion of pixels between ICC colour profiles (relative colorimetric, black-point
// compensation), with the transparency carried through unchanged.
//
// Profile data is a profile file's bytes; the empty string means no profile. Equal or missing
// profiles mean there is nothing to convert. A conversion that cannot be made (a profile that is
// not a profile, or of a colour model pictures here do not hold, such as CMYK) raises FException,
// which logs it as an error: the caller must never keep pixels under a profile they are not in.
//
// The transform between a pair of profiles is made once and kept for the conversions after it
// (the last few pairs, with the reason a pair cannot be converted), on any thread.
#include "core/drawing/ColourMapper.h"
#include "imaging/helpers/PixelStore.h"
#include "platform/Picture.h"

#include <memory>
#include <string>

namespace ImageHelper {

inline constexpr int kColorIntent = 1;          // relative colorimetric
inline constexpr unsigned kColorFlags = 0x2000; // black-point compensation

// True when converting between the two would change nothing (equal, or either empty).
bool SameOrMissingProfiles(const std::string& inputProfileData, const std::string& outputProfileData);
// Whether the profile describes gray pixels; false also for bytes that are no profile.
bool IsGrayProfile(const std::string& profileData);
// Why pixels cannot be converted from the one profile into the other (neither may be empty);
// empty when they can. Nothing is logged.
std::string ConversionProblem(const std::string& inputProfileData, const std::string& outputProfileData);

// A new picture of the same kind (alpha or 32-bit) with converted colours; the picture itself
// when there is nothing to convert.
std::shared_ptr<platform::Picture> ConvertColorProfile(const std::shared_ptr<platform::Picture>& picture,
                                                       const std::string& inputProfileData,
                                                       const std::string& outputProfileData);

// The picture's colours converted in place, as ConvertColorProfile converts them.
void ConvertPictureColors(platform::Picture& picture, const std::string& inputProfileData,
                          const std::string& outputProfileData);

// The store's colours converted in place, row by row (file-backed stores included).
void ConvertStoreColors(PixelStore& store, const std::string& inputProfileData,
                        const std::string& outputProfileData);

// Lets go of the transforms kept between conversions; the next conversion of each pair makes its
// transform again. For a run that must end each piece of work with nothing kept (a fuzzer's input).
void ForgetTransforms();

// The working profile of pictures on screen and of imported proxies: sRGB.
const std::string& DefaultProfileData();

// The mapping of the colours the program draws itself, which are sRGB, into the profile, by the
// conversion pictures take; nothing when they need none (an sRGB profile, or no profile). A
// profile that cannot be converted into gets no mapping, which is logged: the conversion of the
// photographs into it raises, so a page holding any fails as before. Asked again for the same
// profile, the same mapper, with the colours it has converted already.
std::shared_ptr<const ColourMapper> ColoursFromSRGB(const std::string& outputProfileData);

} // namespace ImageHelper
