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
#include <string_view>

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

// What an APP1 segment holding EXIF, one holding the XMP packet, and an APP2 segment holding a
// chunk of an ICC profile start with (the chunk's number and the count of chunks follow).
inline constexpr std::string_view kJpegExifHeader{"Exif\0\0", 6};
inline constexpr std::string_view kJpegXmpHeader{"http://ns.adobe.com/xap/1.0/\0", 29};
inline constexpr std::string_view kJpegIccHeader{"ICC_PROFILE\0", 12};

// The application segments (APP0 to APP15) a JPEG holds before its first scan, as the codec reads
// the markers there, and the blocks the program takes from them: the codec keeps none of them
// (it would add each to its list by walking the whole list, so that n of them cost n² / 2 steps
// before a block is read), so EXIF, XMP and the ICC profile are found here, for every reader.
struct JpegHead {
    // How many there are, counted up to one past kJpegApplicationSegmentLimit.
    int ApplicationSegments = 0;
    // The first APP1 holding EXIF, after its "Exif\0\0" header; empty when there is none.
    std::span<const std::uint8_t> Exif;
    // The first APP1 holding an XMP packet, after its namespace header; empty when there is none.
    std::span<const std::uint8_t> Xmp;
    // The ICC profile its APP2 chunks make in the order of their numbers; empty when there is
    // none, or when the chunks do not make one (a number missing, given twice or beyond their count).
    std::string IccProfile;
    // Where the first scan's coded bytes begin (its header read); 0 when the bytes end before.
    std::size_t ScanStart = 0;
};

// The most application segments a JPEG may hold before its picture. An ICC profile takes at most
// 255 (its chunks are numbered in a byte), an XMP packet too large for one segment a further one
// for every 64 KB (a few dozen for the largest an editor writes), EXIF, the second pictures' index
// and an editor's own blocks a handful: no camera or editor writes a fraction of a thousand, and a
// walk of as many costs nothing. A file of more (tens of thousands of 4-byte segments in a few
// hundred kilobytes) is damaged or made to stall its readers, and is refused before the codec is
// started.
inline constexpr int kJpegApplicationSegmentLimit = 1000;

// The head of the JPEG in `data`, walking its markers as the codec reads them (see ReadJpegLayout)
// up to its first scan's header, or to the first segment past kJpegApplicationSegmentLimit.
JpegHead ReadJpegHead(std::span<const std::uint8_t> data);
// Why a JPEG with that head is not read: more application segments than kJpegApplicationSegmentLimit
// (a refusal as IsJpegWorkRefusal tells it). Empty when it may be.
std::string JpegHeadRefusal(const JpegHead& head);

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

// What a JPEG's decoding has done so far, as its time is weighed: the blocks it visited (as
// JpegDecoding counts them), the bytes it took and the pixels it gave.
struct JpegDecodeProgress {
    std::int64_t BlockVisits = 0;
    std::uint64_t BytesRead = 0;
    std::int64_t Pixels = 0;
};

// The most time a JPEG's decoding may have spent in the codec once it has done that much, in
// nanoseconds of the decoding thread's own clock: three times what a camera's photograph spends on
// this machine for as much, and never less than a tenth of a second. A photograph's visit of a
// block costs a few dozen nanoseconds (a visit of a flat sky's block, which holds nothing, as much
// as a photograph's), the entropy coding of its bytes up to about a tenth of a microsecond each
// (arithmetic coding's; Huffman coding's a tenth of that), and a pixel given a few nanoseconds
// (more for memory the system gives the picture as it is first written). A crafted file whose
// scans make the codec take sixty decisions a block for almost no bytes costs four to six times a
// photograph's visit, and is stopped within a second whatever its count. The thread's own clock is
// not the wall's: a loaded machine leaves it much as it is, and the sanitizers' builds do not
// instrument the codec.
std::int64_t JpegDecodeTimeAllowed(const JpegDecodeProgress& done);

// Why a decoding was stopped for its time: it spent more than JpegDecodeTimeAllowed. A refusal as
// IsJpegWorkRefusal tells it.
std::string JpegWorkOverspent(const JpegLayout& layout, std::uint64_t fileBytes);
// Why a file whose scan refines again what an earlier scan refined is refused: the codec's
// "inconsistent progression", which no encoder writes and which only makes its reader work. A
// refusal as IsJpegWorkRefusal tells it.
std::string JpegRefinementRepeated(const JpegLayout& layout);

// The work every JPEG decoding of the process has done so far, counted as the codec did it.
struct JpegWorkDone {
    std::int64_t BlockVisits = 0; // the blocks of the scans read and of the pass into pixels
    std::int64_t Stopped = 0;     // decodings stopped for passing what their bytes allow
    std::int64_t Overspent = 0;   // decodings stopped for the time they took (JpegDecodeTimeAllowed)
    // Decodings of a file whose frame a walk of its markers (ReadJpegLayout) read otherwise than
    // the codec, or not at all: weighed then as if each component came a scan at a time.
    std::int64_t Misread = 0;
    // What they spent and did as their time is weighed (JpegDecodeTimeAllowed): the decoding
    // threads' own time in the codec, in nanoseconds, the bytes the codec took and the pixels it gave.
    std::int64_t Nanoseconds = 0;
    std::int64_t BytesRead = 0;
    std::int64_t Pixels = 0;
};
JpegWorkDone JpegWorkSoFar();

} // namespace platform
