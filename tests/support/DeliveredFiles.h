#pragma once
// A file an export or an order delivered, checked against what it should show, as a lab or a
// client would look at it: the file read back through the program's own decoders (its pixel
// size, resolution, colour profile and stored orientation), then its picture compared with the
// page, spread or canvas crop it came from.
//
// The comparison shrinks both pictures to one small size (kComparedSide pixels on the long
// side, in the expected picture's proportions) and measures their difference over the whole
// picture and over every small tile of it. The default tolerance passes what a sound export
// adds (JPEG noise at any quality the program writes, a colour conversion into and back out of
// Adobe RGB, a page rendered at print size against the same page rendered small) and fails what
// a wrong one delivers: another page's picture, a crop shifted by about 4% of its width, a
// bleed or wrap dropped (another shape, or a white margin where the photograph ran on), a
// blank frame where a photograph should be. Photographs made with support/PhotoMarks.h (as
// support/CameraPhotos.h makes them) carry the marks that make those faults show.
//
// Use:
//   const auto file = testsupport::ReadDeliveredFile(folder / "001-002.jpg");
//   ASSERT_TRUE(file);
//   EXPECT_TRUE(testsupport::Delivers(*file, {.shows = RenderOfTheSpread(), .size = {440, 210},
//                                             .dpi = 100}));
// A page drawn small for `shows`: support/PageRenders.h. A crop of a screenshot (a canvas on
// the wall a hundred pixels wide, a planner's tile) places its edges only to within a pixel:
// give it a looser tolerance, as the ordering journey does, and check that a planted fault still
// fails. A failure says every way the file falls short: its size, its tags, and where its picture
// differs most from the expected one. With ORVIX_COMPARED_PICTURES naming a folder, the two
// pictures of every failed comparison are kept there as PNG files at the size compared.
#include "platform/Geometry.h"
#include "platform/Picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace testsupport {

inline constexpr int kComparedSide = 192;

// A delivered picture file as it was read.
struct DeliveredFile {
    enum class Format { JPEG, PNG };
    Format format = Format::JPEG;
    // The file held the Base64 text of the picture file on one line, as an order folder keeps
    // its print files.
    bool base64 = false;
    int width = 0; // pixels, as stored
    int height = 0;
    // Dots per inch the file declares across and down; 0 when it declares none (or only an
    // aspect ratio).
    int xDpi = 0;
    int yDpi = 0;
    std::string iccProfile;         // the embedded profile's bytes; empty when it has none
    std::string profileDescription; // the name the profile gives itself
    int orientation = 1;            // the EXIF orientation left to a viewer; 1 when none
    // The pixels as stored (not turned by the orientation), decoded by platform::Picture; an
    // alpha picture when the file has transparency.
    std::shared_ptr<platform::Picture> picture;

    // The pixels in sRGB, as a viewer shows them: converted from the embedded profile by the
    // program's colour conversion, or the picture itself for an sRGB file or one without a
    // profile. Raises FException when the profile cannot be converted from.
    std::shared_ptr<platform::Picture> InSRGB() const;
};

// Reads a delivered file: a JPEG or PNG file, or the Base64 text of one. Nothing, with the reason
// in `error`, when it is missing or is no picture file the program can decode.
std::optional<DeliveredFile> ReadDeliveredFile(const std::filesystem::path& file,
                                               std::string* error = nullptr);
// The same from the file's bytes (what the loopback service received, say).
std::optional<DeliveredFile> ParseDeliveredFile(const std::string& bytes, std::string* error = nullptr);

// How far two pictures may differ and still show the same thing. Differences are mean absolute
// differences of the 8-bit channels, 0 to 255, transparent pixels taken as on white.
struct PictureTolerance {
    int comparedSide = kComparedSide; // the long side of the common size
    int tileSide = 8;                 // a tile's side at that size
    double mean = 6;                  // over the whole picture
    double tile = 24;                 // over any one tile
    // The shapes (width / height) may differ by this share of the expected one: more than the
    // rounding of a page's pixel size, less than a bleed of 1% on each side.
    double shape = 0.01;
};

// Where and how much two pictures differ at their common size.
struct PictureDifference {
    platform::Size compared;      // the common size both were shrunk to
    double shape = 0;             // relative difference of width / height
    double mean = 0;              // 0 to 255
    double worstTile = 0;         // 0 to 255
    platform::Rect worstTileArea; // in the common size's pixels
    // "mean 1.2, worst tile 3.4 at 40-45% across, 10-15% down (of 192 x 96)".
    std::string Describe() const;
};

// The two pictures shrunk to their common size (never larger than the smaller of them) and
// compared. The shape is measured on the pictures as given; the rest in the expected picture's
// proportions, the delivered one scaled to them.
PictureDifference ComparePictures(const platform::Picture& delivered, const platform::Picture& expected,
                                  const PictureTolerance& tolerance = {});
// Success when the delivered picture shows the expected one within the tolerance; the failure
// says which limit it passed and where.
testing::AssertionResult ShowsTheSame(const platform::Picture& delivered, const platform::Picture& expected,
                                      const PictureTolerance& tolerance = {});

// What a delivered file should be. Every part that is set is checked.
struct ExpectedDelivery {
    // What the file should show: a render of its page, spread or canvas at its size or smaller,
    // or a crop of a screenshot. Nothing leaves the pixels unchecked.
    std::shared_ptr<const platform::Picture> shows{};
    // The part of the file, in its pixels, that should show it (the face of a canvas wrapped
    // round its frame, which is all the wall shows); nothing for the whole file.
    std::optional<platform::Rect> area{};
    // The exact pixel size; {0, 0} leaves it to the shape of `shows`.
    platform::Size size{};
    // Dots per inch across and down; 0 leaves them unchecked.
    int dpi = 0;
    // A profile must be embedded whose description holds this text ("sRGB", "Adobe RGB"); an
    // empty text asks for any profile; nothing leaves the profile unchecked.
    std::optional<std::string> profile = std::string("sRGB");
    // No orientation left to a viewer: the pixels stored upright.
    bool upright = true;
    PictureTolerance tolerance{};
};

// A success carries what the picture's comparison found, for whoever reads the test's output.
testing::AssertionResult Delivers(const DeliveredFile& file, const ExpectedDelivery& expected);
// The file read and checked; a file that cannot be read fails with the reason.
testing::AssertionResult DeliveredFileShows(const std::filesystem::path& file,
                                            const ExpectedDelivery& expected);

// A copy of the part of the picture in the rectangle (a canvas on a screenshot, the face of a
// wrapped canvas); the rectangle is cut to the picture. Raises PictureError when nothing of it
// lies inside.
std::shared_ptr<platform::Picture> Cropped(const platform::Picture& picture, platform::Rect area);

} // namespace testsupport
