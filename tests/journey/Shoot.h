#pragma once
// The photographs of the journey: a wedding shot over three days, written as JPEG files of
// 4000 to 6000 pixels, landscape and portrait, some rated and keyworded in their XMP data, one
// in the Adobe RGB profile.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace journey {

struct ShotPhoto {
    std::string name;
    int width = 0;
    int height = 0;
    int rating = 0; // as the XMP data says; 0 when the file has none
    std::vector<std::string> keywords;
    bool adobeRgb = false;
};

inline constexpr int kShootSize = 60;

// What the shoot holds, in file-name order.
std::vector<ShotPhoto> ShootPlan();
// Writes the first `count` photographs of the plan (all by default) into the folder, several at a
// time. Marked, each photograph's bands carry the cells of support/PhotoMarks.h as well, every
// cell lighter or darker than the band it lies on, so that a delivered file can be told from one
// showing another photograph or another crop of it.
void WriteShoot(const std::filesystem::path& folder, std::size_t count = kShootSize, bool marked = false);

// A wedding shot by two photographers, as their cards arrive: "bodyA" and "bodyB" each hold
// IMG_0001.JPG to IMG_0012.JPG (the same file names, different photographs: the bodies' serial
// numbers differ, they fired through the same hours), every fourth stored sideways for an
// upright portrait (EXIF orientation 6), some turned half round (3) or the other way (8);
// "extras" holds a phone's 640 x 480 snapshot and what else a card gives: a JPEG cut short, one
// with garbage in its middle, an empty file, a PNG and a text file under JPEG names.
// bodyA/IMG_0002.JPG is one flat colour, kFlatColour, untagged (so sRGB); bodyB/IMG_0002.JPG is
// one flat colour, kFlatAdobeColour, tagged Adobe RGB (1998) as a camera set to it writes it, and
// named kFlatAdobePhoto in the project. Marked, the bands of every other photograph carry the
// cells of support/PhotoMarks.h as WriteShoot's do, so that a delivered file can be told from one
// showing another photograph or another crop of it.
inline constexpr int kPhotosPerBody = 12;
inline constexpr std::uint32_t kFlatColour = 0x3C9A2F;
inline constexpr const char* kFlatPhoto = "IMG_0002.JPG";
inline constexpr std::uint32_t kFlatAdobeColour = 0xB04A6E;
inline constexpr const char* kFlatAdobePhoto = "IMG_0002 (2).JPG";
// The EXIF orientation of body photograph `number` (1 to kPhotosPerBody).
int BodyOrientation(int number);
void WriteTwoBodiesShoot(const std::filesystem::path& folder, bool marked = false);
// Only the two bodies' photographs, `perBody` each (IMG_0001.JPG on), as above: a day's cards.
void WriteCameraBodies(const std::filesystem::path& folder, int perBody, bool marked = false);

// A phone's card from the morning before the wedding, `count` snapshots in capture order, mostly
// small: every sixth a 1600 x 1200 photograph, the others 480 x 360 copies a messenger sent back,
// too small to print sharp in any frame of the journey's albums.
void WritePhoneCard(const std::filesystem::path& folder, int count);

// A camera's thumbnail, kThumbnailWidth x kThumbnailHeight, as a card's thumbnail folder holds
// it, captured after every photograph of the shoots above: a file no delivery may blow up
// unannounced.
inline constexpr int kThumbnailWidth = 100;
inline constexpr int kThumbnailHeight = 68;
inline constexpr const char* kThumbnailName = "thumb_0015.jpg";
void WriteCameraThumbnail(const std::filesystem::path& file);

} // namespace journey
