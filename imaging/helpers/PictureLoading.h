#pragma once
// Bringing photographs in from their files: decoding, the catalogue record with its proxy and
// capture date, full-resolution large pictures in a working profile, print lengths in pixels,
// and the XMP rating and keywords.
#include "imaging/helpers/CatalogueStandIns.h"
#include "imaging/helpers/JPEGImporterMBS.h"
#include "imaging/helpers/LargePictureObject.h"
#include "platform/FolderItem.h"

#include <memory>
#include <string>

namespace ImageHelper {

inline constexpr int kProxySize = 1500;

// Decodes the file (reduced in the decoder to a long side of at least targetLongSide when it is
// above 0); on failure logs the reason and, with retry, tries once more. Nothing when it
// cannot be decoded.
std::unique_ptr<JPEGImporterMBS> ImportPictureAux(const platform::FolderItem& file, bool retry,
                                                  int targetLongSide = 0);

// A catalogue record for the file: a proxy of at most 1500 pixels on its long side in the
// working profile, the file's name and path, its capture date and its full size. Nothing when
// the file cannot be decoded or its colours cannot be brought into the working profile.
std::shared_ptr<Image> MakeImageFromFile(const platform::FolderItem& file);

// The file at full resolution in the output profile, enlarged (never shrunk) to cover
// minWidth x minHeight when both are above 0. Nothing when the file cannot be decoded or
// converted.
std::shared_ptr<LargePictureObject> LoadLargePicture(const platform::FolderItem& file,
                                                     const std::string& outputProfileData, int minWidth,
                                                     int minHeight);

// A length in "Pixels", "Inches", "Millimeters" or "MM" (any case) at dpi, in whole pixels;
// 0 and an error line for other units.
int ConvertToPixels(double value, int dpi, const std::string& units);

// The file's XMP rating and keywords into the record, and its rating and groups saved. False,
// with an error line, when they cannot be read; False without one when there is no file.
bool ImportMetadata(const std::shared_ptr<Image>& image);
// The record's rating and keywords into its file's XMP. False as above.
bool WriteMetadata(const std::shared_ptr<Image>& image);

} // namespace ImageHelper
