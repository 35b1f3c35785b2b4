#pragma once
// JPEG files made for a test, a benchmark or a fuzz seed, and read back, through libjpeg itself
// rather than the program's own readers and writers: pixels from a function, chosen APP1 blocks
// (EXIF, XMP) and ICC profile; the markers, density and pixels of a file; and pictures whose
// headers claim sizes their bytes do not hold.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

struct FixtureJpeg {
    int width = 16;
    int height = 16;
    int components = 3; // 1 gray, 3 RGB, 4 CMYK (as Adobe writes it, 255 no ink)
    // The colour of a pixel as 0xRRGGBB (gray: the blue byte; CMYK: 0xCCMMYYKK).
    std::function<std::uint32_t(int x, int y)> pixel = [](int, int) { return 0x808080u; };
    std::vector<std::string> app1; // whole segment bodies, headers included
    std::string icc;
    int quality = 95;
    bool progressive = false;
    int restartRows = 0; // a restart marker after every that many rows of blocks; 0 none
    // The first component's sampling of a colour picture, the others' being 1 x 1: 2 x 2 is
    // 4:2:0, 2 x 1 4:2:2, 1 x 1 4:4:4.
    int lumaH = 2;
    int lumaV = 2;
    bool arithmetic = false; // arithmetic coding instead of Huffman's
    // The scans, when not the codec's own: each the components it holds (by their place in the
    // frame), its first and last coefficient and its bits (a progressive scan reads part of them;
    // 0, 63, 0, 0 is a sequential scan of whole blocks).
    struct Scan {
        std::vector<int> components;
        int ss = 0;
        int se = 63;
        int ah = 0;
        int al = 0;
    };
    std::vector<Scan> scans;
    // The JFIF header's density: its unit (0 an aspect ratio only, 1 dots per inch, 2 dots per
    // centimetre) and the dots across and down, as libjpeg writes them unless told otherwise.
    int densityUnit = 0;
    int xDensity = 1;
    int yDensity = 1;
};

// A 1600 x 1200 photograph at quality 92 whose red grows to the right and green downwards, over
// a little blue: every part of it tells where it lies.
FixtureJpeg GradientFixtureJpeg();

// The file's bytes.
std::string MakeFixtureJpeg(const FixtureJpeg& photo);
// Throws when the file cannot be written.
void WriteFixtureJpeg(const std::filesystem::path& path, const FixtureJpeg& photo);

// A TIFF block (little-endian unless bigEndian) with IFD0 holding the Orientation and, when not
// empty, an ASCII DateTime; headed by "Exif\0\0" when withHeader.
std::string MakeExif(int orientation, const std::string& dateTime, bool bigEndian = false,
                     bool withHeader = true);

// The fields of an EXIF block as a camera writes them; each is written only when set.
struct ExifFields {
    int orientation = 0;
    std::string dateTime{};           // IFD0 DateTime
    std::string offsetTime{};         // its zone, "+02:00"
    std::string dateTimeOriginal{};   // Exif directory
    std::string offsetTimeOriginal{}; // its zone
    std::string subSecTimeOriginal{}; // its fraction of a second, as digits
    std::string bodySerialNumber{};   // the camera body's serial number
    int resolution = 0;               // XResolution and YResolution, ResolutionUnit inches
    int imageWidth = 0;               // IFD0 ImageWidth and ImageLength (LONG)
    int imageHeight = 0;
    int pixelWidth = 0; // Exif directory PixelXDimension and PixelYDimension (SHORT)
    int pixelHeight = 0;
    bool thumbnail = false; // a thumbnail directory (IFD1) with its own resolution
    // An Interop directory, last in the block, that claims more entries than the block holds, as
    // some cameras and editors leave it (outside readers warn; the XMP toolkit's file reading
    // refuses the whole file).
    bool damagedInteropDirectory = false;
    bool bigEndian = false;
    bool withHeader = true;
};
std::string MakeExif(const ExifFields& fields);

// The file's picture turned or mirrored by jpegtran (its "-rotate 90", "-flip horizontal"...
// arguments) without decoding it, every marker segment (the EXIF block with its orientation
// among them) copied as it was. Nothing when jpegtran is not installed or fails.
std::optional<std::string> TransformedByJpegtran(const std::filesystem::path& file,
                                                 const std::vector<std::string>& arguments);

// An XMP APP1 body (namespace header and packet).
std::string MakeXmpApp1(const std::string& packet);

// The JPEG's bytes with its frame header claiming width x height pixels (unchanged when it has
// none).
std::string WithClaimedSize(std::string jpeg, int width, int height);
// A small JPEG (of 1 gray, 3 colour or 4 CMYK components) whose frame header claims width x
// height pixels, as a damaged or hostile file's does; the few blocks of its scan are all it
// holds. The file a fuzzer found claimed 18904 x 65496 in 462 bytes.
std::string JpegClaimingSize(int width, int height, int components = 1, bool progressive = false);
// The JPEG's bytes with only its first `kept` scans, as a file cut short after them ends.
std::string WithScansKept(const std::string& jpeg, int kept);
// Coded bytes that no marker interrupts, added after the last scan's (before its end marker), as
// a damaged file's scan runs on: `count` of them.
std::string WithScanBytesAdded(const std::string& jpeg, std::size_t count);
// The scan layouts a decoder reads in several passes over the whole picture, keeping every
// block's coefficients, or that carry a flat picture in almost no bytes: each a small file of
// `components` components whose frame claims width x height, holding what its scans hold of
// its first blocks. The file a photographer is sent cannot be told from one of these by its
// frame marker alone.
enum class JpegScanKind {
    // Sequential Huffman, its first and only scan holding the first component of three (4:4:4).
    OneComponentScan,
    // Sequential arithmetic coding, a scan a component (4:4:4), the last repeated to 100 scans.
    ArithmeticComponentScans,
    // Sequential arithmetic coding, one scan of a flat gray of three components (4:4:4).
    ArithmeticFlat,
    // Progressive, gray: the DC coefficients, then the rest, two scans.
    ProgressiveTwoScans,
};
std::string JpegOfScanKindClaimingSize(JpegScanKind kind, int width, int height);

struct NamedJpeg {
    std::string name;
    std::string bytes;
};
// Files of every scan layout above whose decoding would take far more than their bytes carry
// (hundreds of megabytes to gigabytes, or seconds of passes over the picture), at sizes a camera
// makes and beyond: among them the ones found escaping the bounds, a 320 KB file of 20000 x 20000
// whose only scan holds one component of three, 1,553 bytes of 100 arithmetic-coded scans, a flat
// arithmetic-coded 23000 x 23000 picture in 125 bytes, two progressive scans of 20000 x 20000 in
// 782 KB.
std::vector<NamedJpeg> JpegsBeyondTheirBytes();
// Small photographs in every layout cameras and editors write: baseline 4:2:0, 4:2:2 and 4:4:4
// with restart markers, progressive, gray, CMYK.
std::vector<NamedJpeg> JpegsOfEveryCameraLayout();
// The JPEG's bytes with its last scan repeated until the file holds `scans` scans, as a crafted file
// holds thousands to stall its reader: every repeat is read as a further pass over the picture.
std::string WithScansRepeated(const std::string& jpeg, int scans);
// A progressive colour photograph of 600 x 400 as a camera or an editor writes it: ten scans, 4:2:0.
std::string CameraProgressiveJpeg();

// The colour 0xRRGGBB of pixel (x, y) of a camera-like photograph `seed` of width x height: broad
// gradients under a sensor's grain of about ±16 levels a channel, which the codec cannot squeeze as
// it squeezes smooth gradients (a camera's file decodes about twice as slowly as a gradient).
std::uint32_t CameraLikePixel(int seed, int x, int y, int width, int height);
// A camera-like photograph of width x height at quality 90, 4:2:0 baseline unless its layout is
// changed before it is made.
FixtureJpeg CameraLikeFixture(int width, int height, int seed = 1);

// A picture of width x height in `components` (1 gray, 3 colour 4:4:4), arithmetic-coded and
// progressive, whose every block holds its highest coefficient alone: its first scan of the
// coefficients 1 to 63 codes that one, a bit of it left for each of `refinements` (1 to 10) scans
// that refine it, one bit more each, as a legal progression does. Each refinement makes the
// decoder take 63 decisions a block (one for every coefficient below the highest, whether it has
// become nonzero) for almost no bytes: six times what a flat sky's or a photograph's block costs,
// as a crafted file is made to stall its reader.
std::string CostlyRefinementsJpeg(int width, int height, int components, int refinements);

// The JPEG's bytes with `count` application segments of the marker (0xE0 to 0xEF) and body given
// right after its start, as a crafted file holds tens of thousands of them (an empty one takes 4
// bytes) to stall a reader that keeps them.
std::string WithApplicationSegments(const std::string& jpeg, int count, int marker,
                                    const std::string& body = {});

// The file's bytes cut at `fraction` of its first scan's coded bytes, then its own segments from
// its start to that scan's header again (tables, frame, scan), the codec's second frame after a
// partial scan, and the end marker.
std::string WithFrameAgainAfterCut(const std::string& jpeg, double fraction);

// A JPEG a reader is given in a table of cases: what it is, its bytes, and the words of the reason
// it is refused with (none for a file that reads).
struct JpegReadCase {
    const char* name;
    std::string bytes;
    const char* refusal;
};
// A gray progressive picture of 1000 x 1000 with `scans` scans.
std::string ProgressiveGrayJpegOfScans(int scans);
// A PNG whose header claims width x height pixels, with the checksums a reader verifies and an
// empty picture after it.
std::string PngClaimingSize(int width, int height);

// Sound files of one flat colour (the codec's middle grey, whose blocks code no difference from
// one to the next), coded with the tables an encoder optimises for them: every block of a scan
// takes one bit (a difference of none, a band ended), two for a sequential scan, and a
// progressive scan of the higher coefficients ends the bands of thousands of blocks in a few
// bits, so that the file is the smallest a picture of its size can be. Made in a moment at any
// size.
enum class FlatJpegLayout {
    Baseline,            // 4:2:0, one scan
    GrayBaseline,        // gray, one scan
    ProgressiveTwoScans, // gray: the first coefficients, then the rest
    ProgressiveTenScans, // 4:2:0, the ten scans an encoder's progression writes
};
std::string FlatGreyJpeg(FlatJpegLayout layout, int width, int height);

// A file whose first scan restarts after every unit and holds, where its first restart is due,
// a marker that is no marker (0xFF 0x02): the codec, looking for the restart, passes over it to
// the next marker and reads on from there, a restart interval of none and `hiddenScans` more
// scans of the layout's last (their headers alone, the codec making up their blocks), all within the bytes
// that the invalid marker's next two bytes would claim as a length (at most 65,533). `regions` such stretches
// follow one another, each ending in a scan that restarts again. The layout is ArithmeticComponentScans or
// ProgressiveTwoScans, its frame claiming width x height.
std::string JpegWithScansBehindAnInvalidMarker(JpegScanKind kind, int width, int height, int hiddenScans,
                                               int regions = 1);

// The file with its last `fraction` of bytes (end marker included) replaced by random bytes from
// `seed`, as a copy that went wrong leaves a photograph.
std::string WithTailGarbled(const std::string& jpeg, double fraction, unsigned seed);

struct JpegContents {
    int width = 0;
    int height = 0;
    int densityUnit = 0;
    int xDensity = 0;
    int yDensity = 0;
    std::string iccProfile;        // empty when the file has none
    std::vector<std::string> app1; // every APP1 segment, header included
    std::vector<std::uint8_t> rgb; // width x height x 3

    // 0xRRGGBB
    std::uint32_t Pixel(int x, int y) const;
};

// Nothing when the bytes are not a JPEG that libjpeg can read.
std::optional<JpegContents> ReadJpeg(const std::string& bytes);

// A JPEG file cut into its parts: every marker segment before the first scan (marker byte and
// whole segment, marker and length included), then everything from the scan on as one part
// with marker 0xDA.
struct JpegPart {
    int marker = 0;
    std::string bytes;
    bool operator==(const JpegPart&) const = default;
};
std::vector<JpegPart> JpegParts(const std::string& bytes);
// As test failures show a part: its marker and length.
void PrintTo(const JpegPart& part, std::ostream* out);

// An RGB display profile that the colour library reads but cannot convert from: it has no
// primaries and no tone curves.
std::string MakeUnconvertibleProfile();
// A gray profile (D50, gamma 2.2), as a grayscale scan or an editor's gray working space carries.
std::string MakeGrayProfile();
// An RGB profile of wide primaries under a D50 white, on curves that start above zero (so
// black-point compensation has a black to move).
std::string MakeLiftedWideProfile();
// An RGB profile given by a table into Lab rather than by colorants and curves: sRGB sampled on a
// coarse grid.
std::string MakeTableProfile();

// The 8-bit colour 0xRRGGBB converted by LittleCMS itself from one RGB profile to another
// (profile data, relative colorimetric with black-point compensation): the reference a program's conversion
// is checked against.
std::uint32_t ConvertWithLittleCms(std::uint32_t rgb, const std::string& fromProfile,
                                   const std::string& toProfile);

} // namespace testsupport
