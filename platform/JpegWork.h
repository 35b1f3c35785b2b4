#pragma once
// What a JPEG's markers say of the work its decoding takes, read without decoding it, and the
// bound every JPEG decoder of the program holds a file to before it allocates or decodes, and
// while it decodes (JpegDecoding counts the codec's work and stops it there): a damaged or
// crafted file can declare a picture far larger than its bytes carry, or thousands of scans,
// each of which the codec passes over the whole picture (minutes for a file of a few hundred
// kilobytes). A camera's progressive file has a few to a few dozen scans.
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
    // Huffman-coded, and every component's blocks have their first coefficients in a scan whose
    // coded bytes hold a bit for each of them at least, as every such scan of a sound file does
    // (a code is a bit or more): its bytes can carry the whole picture, however flat.
    bool EveryBlockCoded = false;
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

// The most the decoding of a picture file of `fileBytes` bytes may take: what a photograph's bytes
// carry many times over (every block of a photograph takes bits, a dozen or more on average),
// never less than the limits' cheap decoding, never more than their memory and scan work. Other
// formats' pictures are held to the same memory.
JpegDecodeCost JpegDecodeAllowance(std::uint64_t fileBytes);
// The same for a JPEG of that layout: one whose bytes carry every block (EveryBlockCoded) may hold
// its whole picture, up to the limits' memory; its work is bounded by its bytes all the same.
JpegDecodeCost JpegDecodeAllowance(const JpegLayout& layout, std::uint64_t fileBytes);

// The most scans a JPEG may hold. The most block visits its scans may take together is the picture
// limits' ScanWork (scans times blocks: ten scans of a 100-megapixel photograph are about half of
// the program's, read in about a second).
inline constexpr int kJpegScanLimit = 100;

// The layout of the JPEG in `data`, from its frame header and the scans that follow; nothing when
// the bytes hold no frame header. Walks the markers and the scans' bytes once, as the codec reads
// them, and decodes nothing: a scan's coded bytes run to the first marker that is not a restart,
// or, in a scan with restarts, not one the codec passes over looking for its restart (0x01 to
// 0xBF); between segments, stuffed zeros and fill bytes are passed over.
std::optional<JpegLayout> ReadJpegLayout(std::span<const std::uint8_t> data);

// Where the marker segment the codec reads in `data` at `offset` begins, as ReadJpegLayout walks
// the markers (a scan's coded bytes belong to its start-of-scan marker): the length of what comes
// before it, which a file cut there holds whole; 0 when no marker begins at or before `offset`.
std::size_t JpegSegmentStart(std::span<const std::uint8_t> data, std::size_t offset);

// The 8 x 8 blocks of a component sampled h x v of the largest sampling (hMax x vMax) in a
// picture width x height, in whole units of h x v blocks as the codec keeps them.
std::int64_t JpegComponentBlocks(std::int64_t width, std::int64_t height, int h, int v, int hMax, int vMax);

// Why a JPEG of that layout, in a file of `fileBytes` bytes, is not decoded: more pixels than the
// limits' PhotoPixels, a side longer than kPictureSideLimit, more scans than kJpegScanLimit, scan work beyond
// the limits' ScanWork, memory beyond the picture memory limit, a decoding beyond JpegDecodeAllowance, or
// (for a Huffman-coded file, whose every block takes at least a bit) a picture of more than the limits'
// SmallPicturePixels (64 megapixels) in far fewer bytes than its blocks need. Every reader weighs
// the picture at full size, whatever size it decodes it at, so that a file has one verdict
// whichever reads it. A damaged file whose decoding is cheap is left to be read as damaged.
// Empty when it may be decoded.
std::string JpegWorkRefusal(const JpegLayout& layout, std::uint64_t fileBytes);
// Whether a reader's failure is a refusal of JpegWorkRefusal's, or a decoding stopped for its work
// (its reason begins so).
bool IsJpegWorkRefusal(const std::string& failure);

// Why a decoding was stopped as it ran: it had done more work, or taken more memory, than the
// file's bytes allow, which its markers had not let it be refused for beforehand. A refusal as
// IsJpegWorkRefusal tells it.
std::string JpegWorkStopped(const JpegLayout& layout, std::uint64_t fileBytes);

// The work every JPEG decoding of the process has done so far, counted as the codec did it.
struct JpegWorkDone {
    std::int64_t BlockVisits = 0; // the blocks of the scans read and of the pass into pixels
    std::int64_t Stopped = 0;     // decodings stopped for passing what their bytes allow
    // Decodings of a file whose frame a walk of its markers (ReadJpegLayout) read otherwise than
    // the codec, or not at all: weighed then as if each component came a scan at a time.
    std::int64_t Misread = 0;
};
JpegWorkDone JpegWorkSoFar();

} // namespace platform
