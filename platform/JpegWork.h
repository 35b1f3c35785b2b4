#pragma once
// What a JPEG's markers say of the work its decoding takes, read without decoding it, and the
// bound every JPEG decoder of the program holds a file to before it allocates or decodes: a
// damaged or crafted file can declare a picture far larger than its bytes carry, or thousands of
// scans, each of which the codec passes over the whole picture (minutes for a file of a few
// hundred kilobytes). A camera's progressive file has a few to a few dozen scans.
//
// The codec keeps every block's coefficients for the whole picture, and passes over it once a
// scan, for any file whose first scan holds fewer components than the frame: progressive files,
// and sequential ones (Huffman or arithmetic) whose components come a scan each. What a decoding
// holds (those coefficients and the pixels) and the blocks it visits are weighed together against
// what the file's bytes can carry.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform {

struct JpegLayout {
    int Width = 0;
    int Height = 0;
    int Components = 0;
    // Several scans build the picture: the codec keeps every block's coefficients for the whole
    // picture (two bytes each) until the last scan is read. So it does for a progressive frame and
    // for any frame whose first scan holds fewer components than the frame.
    bool MultiScan = false;
    bool Arithmetic = false; // arithmetic coding, which can carry a flat picture in very few bytes
    int Scans = 0;           // the scans the bytes hold (start-of-scan markers)
    int FirstScanComponents = 0;
    std::int64_t Blocks = 0;     // the 8 x 8 blocks of every component
    std::int64_t ScanBlocks = 0; // the blocks of each scan's components, over all the scans
};

// What a decoding holds at its peak and the blocks it visits on the way.
struct JpegDecodeCost {
    std::int64_t HeldBytes = 0;
    std::int64_t BlockVisits = 0;
};

// What decoding a JPEG of that layout takes when its reader holds `pixels` 32-bit pixels at once
// (the decoded picture and the copies made of it, scaled or converted): the coefficients of a
// multi-scan file and the pixels; every scan's blocks and the pass that turns them into pixels.
JpegDecodeCost JpegDecodeCostOf(const JpegLayout& layout, std::int64_t pixels);

// The most the decoding of a file of `fileBytes` bytes may take: what a photograph's bytes carry
// many times over (every block of a photograph takes bits, a dozen or more on average), never
// less than the limits' cheap decoding, never more than their memory and scan work.
JpegDecodeCost JpegDecodeAllowance(std::uint64_t fileBytes);

// The most scans a JPEG may hold. The most block visits its scans may take together is the picture
// limits' ScanWork (scans times blocks: ten scans of a 100-megapixel photograph are about half of
// the program's, read in about a second).
inline constexpr int kJpegScanLimit = 100;

// The layout of the JPEG in `data`, from its frame header and the scans that follow; nothing when
// the bytes hold no frame header. Walks the markers and the scans' bytes once, decodes nothing.
std::optional<JpegLayout> ReadJpegLayout(std::span<const std::uint8_t> data);

// The layout the codec could make the most of for a picture of width x height: what a file whose
// markers do not walk as a JPEG's do, though a codec read its header, is weighed as.
JpegLayout CostliestJpegLayout(int width, int height);

// The 8 x 8 blocks of a component sampled h x v of the largest sampling (hMax x vMax) in a
// picture width x height, in whole units of h x v blocks as the codec keeps them.
std::int64_t JpegComponentBlocks(std::int64_t width, std::int64_t height, int h, int v, int hMax, int vMax);

// Why a JPEG of that layout, in a file of `fileBytes` bytes, decoded into `pixels` pixels held at
// once (see JpegDecodeCostOf; negative: the picture at full size), is not decoded: more scans
// than kJpegScanLimit, scan work beyond the limits' ScanWork, memory beyond the picture memory
// limit, a decoding beyond JpegDecodeAllowance, or (for a Huffman-coded file, whose every block
// takes at least a bit) a picture of more than the limits' SmallPicturePixels (64 megapixels) in
// far fewer bytes than its blocks need. A damaged file whose decoding is cheap is left to be read
// as damaged. Empty when it may be decoded.
std::string JpegWorkRefusal(const JpegLayout& layout, std::uint64_t fileBytes, std::int64_t pixels = -1);
// Whether a reader's failure is a refusal of JpegWorkRefusal's (its reason begins so).
bool IsJpegWorkRefusal(const std::string& failure);

} // namespace platform
