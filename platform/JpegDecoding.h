#pragma once
// The codec's decoding of a JPEG file's bytes, as every reader of JPEG files in the program does
// it. Before the codec is started, the program's own walk of the head of the file refuses more
// application segments than any camera writes and takes EXIF, XMP and the ICC profile from them:
// the codec keeps none. Then the codec's work is bounded two ways, as it runs. First by its count:
// the blocks of every scan it reads and of the pass that turns them into pixels, stopped the moment
// that passes what the file's bytes allow (JpegDecodeAllowance), or its memory beside the reader's
// picture passes what they allow: whatever its markers said beforehand, and however a walk of them
// reads them, no file costs more blocks than its bytes allow. Then by what it spends: the decoding
// thread's own time in the codec from the first byte it takes (the header included), read as the
// codec asks for bytes and between its rows, and stopped past what a camera's photograph of as many
// blocks, bytes and pixels spends (JpegDecodeTimeAllowed): a visit costs what the file makes it cost, which
// no count foresees. A refinement scan that repeats what an earlier one refined, which no encoder
// writes, is refused at once.
//
// A reader reads the header, weighs Refusal() (the same for every reader, whatever size it decodes
// at), starts with the memory its own picture takes, reads the rows and finishes; each step is
// false, with Failure(), when the codec failed or was stopped. The codec's failures return to the
// step that called it, so a reader's objects with destructors live outside the steps. One thread
// at a time uses a decoding; its time is counted in the steps, and from Start to Finish as a
// whole, the reader's own work on the rows between them included.
#include "platform/JpegWork.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include <jpeglib.h>

namespace platform {

// What the decodings of one file have done and spent between them: the attempts a reader makes of
// the file (read again, cut where the codec failed on its damage; its coefficients searched) share
// what its bytes allow. Added to JpegWorkSoFar when it goes.
class JpegWorkMeter {
public:
    explicit JpegWorkMeter(std::uint64_t fileBytes);
    ~JpegWorkMeter();
    JpegWorkMeter(const JpegWorkMeter&) = delete;
    JpegWorkMeter& operator=(const JpegWorkMeter&) = delete;

    std::uint64_t FileBytes() const { return mFileBytes; }
    std::int64_t BlockVisits() const { return mVisits; }
    // The block visits the file's bytes still allow.
    std::int64_t VisitsLeft() const { return mAllowedVisits - mVisits; }
    // The decoding threads' own time in the codec, in nanoseconds, and the bytes it took, over the
    // decodings that have ended.
    std::int64_t Nanoseconds() const { return mNanoseconds; }
    std::uint64_t BytesRead() const { return mBytesRead; }
    std::int64_t Pixels() const { return mPixels; }
    // Stopped for its count of blocks or its memory.
    bool Stopped() const { return mStopped; }
    // Stopped for the time it took.
    bool Overspent() const { return mOverspent; }

private:
    friend class JpegDecoding;
    std::uint64_t mFileBytes = 0;
    std::int64_t mAllowedVisits = 0;
    std::int64_t mVisits = 0;
    std::int64_t mNanoseconds = 0;
    std::uint64_t mBytesRead = 0;
    std::int64_t mPixels = 0;
    bool mStopped = false;
    bool mOverspent = false;
};

class JpegDecoding {
public:
    // The decoding of `bytes` (the file's, or the part of them a file cut short holds), its work
    // counted on `meter`, which outlives it. Reads nothing yet.
    JpegDecoding(std::span<const std::uint8_t> bytes, JpegWorkMeter& meter);
    ~JpegDecoding();
    JpegDecoding(const JpegDecoding&) = delete;
    JpegDecoding& operator=(const JpegDecoding&) = delete;

    // Walks the head of the file (refused, before the codec is started, when JpegHeadRefusal says
    // so), then reads the header.
    bool ReadHeader();
    // The codec, to choose the colours and scale of its output between ReadHeader and Start, and
    // to read what it read.
    jpeg_decompress_struct& Codec() { return mCodec; }
    const jpeg_decompress_struct& Codec() const { return mCodec; }
    // After ReadHeader: the frame as the codec read it, the scans as ReadJpegLayout walks them.
    const JpegLayout& Layout() const { return mLayout; }
    // After ReadHeader: why the file is not decoded (JpegWorkRefusal of its layout, for the whole
    // file's bytes); empty when it may be.
    std::string Refusal() const;
    // Whether this decoding's work, as its layout says, fits beside what the decodings before it
    // on the same meter did.
    bool Affordable() const { return JpegDecodeCostOf(mLayout, 0).BlockVisits <= mMeter.VisitsLeft(); }
    // After ReadHeader: whether the codec reads the file in several passes over the picture,
    // keeping every block's coefficients.
    bool MultipleScans() const { return mMultipleScans; }
    // After ReadHeader: the application segments before the picture, with the EXIF, the XMP packet
    // (both within the decoding's bytes) and the embedded ICC profile they hold.
    const JpegHead& Head() const { return mHead; }
    // After ReadHeader: the codec's reduction (n/8) for a picture covering width x height as it is
    // stored when both are above 0, else whose long side reaches longSide when that is above 0
    // (else the full size): the smallest that does, the full size when none does.
    bool ChooseScale(int width, int height, int longSide);

    // Starts the decompression (a file of several scans has them all read here), the reader
    // holding `heldBytes` of its own for the picture: the codec's memory may take what the bytes
    // allow beside them.
    bool Start(std::int64_t heldBytes);
    // Up to `count` next output rows into `rows` (the codec gives them a row of blocks at most at
    // a time): how many it gave, -1 on a failure.
    int ReadRows(JSAMPARRAY rows, int count);
    // Reads what follows the last row to the end of the file.
    bool Finish();
    // Instead of Start: every scan's coefficients, beside `heldBytes` of the reader's; nothing on a
    // failure.
    jvirt_barray_ptr* ReadCoefficients(std::int64_t heldBytes);
    // A row of a component's blocks among the coefficients ReadCoefficients read; nothing on a
    // failure.
    JBLOCKARRAY CoefficientRow(jvirt_barray_ptr coefficients, JDIMENSION row);

    // Why the last step failed: the codec's words, or a refusal's (IsJpegWorkRefusal).
    const std::string& Failure() const { return mFailure; }
    // Whether the decoding was stopped for its count of blocks or its memory.
    bool Stopped() const { return mStopped; }
    // Whether it was refused or stopped, its failure a refusal: its head, its count, its memory,
    // its time, or a refinement repeated.
    bool Refused() const { return mRefused; }
    // The codec's first warning (a file cut short, corrupt data: what it could not read it made
    // up), and how many it gave.
    const std::string& Warning() const { return mWarning; }
    int Warnings() const { return mWarnings; }
    // After the codec failed on damage (not when stopped): how many of the bytes come before the
    // marker segment it failed in, which read as a file cut there give what the codec read before
    // the damage; 0 when none do.
    std::size_t ReadableLength() const { return mReadable; }

private:
    struct Errors {
        jpeg_error_mgr base{};
        JpegDecoding* decoding = nullptr;
    };
    struct Progress {
        jpeg_progress_mgr base{};
        JpegDecoding* decoding = nullptr;
    };
    // The bytes as the codec takes them: the head of the file in pieces, so that its time is read
    // as the header is, then everything from the first scan's coded bytes in one piece, as a file
    // in memory is given to the codec (its entropy decoding takes the same path through the scans
    // whatever the file).
    struct Source {
        jpeg_source_mgr base{};
        JpegDecoding* decoding = nullptr;
        std::size_t next = 0; // where the next piece begins
        int fills = 0;
    };
    static void OnError(j_common_ptr codec);
    static void OnMessage(j_common_ptr codec, int level);
    static void OnProgress(j_common_ptr codec);
    static void OnInitSource(j_decompress_ptr codec);
    static boolean OnFillInput(j_decompress_ptr codec);
    static void OnSkipInput(j_decompress_ptr codec, long count);
    static void OnTermSource(j_decompress_ptr codec);
    // Adds the blocks the codec has visited since the last count.
    void Count();
    void Stop();
    // Ends the decoding as refused for `reason`, not counted as stopped for its work.
    [[noreturn]] void Refuse(std::string reason, bool overspent);
    void SetMemoryLimit(std::int64_t heldBytes);
    // A step into the codec (or the run from Start to Finish) begins and ends: its time, from the
    // decoding thread's clock, is the decoding's.
    void Begin();
    bool Ended(bool result);
    // Stops the decoding when its time so far passes what its blocks and bytes allow.
    void CheckTime();
    // How many of the bytes the codec has taken, and of the pixels it has given.
    std::size_t Position() const;
    std::int64_t PixelsGiven() const;

    std::span<const std::uint8_t> mBytes;
    JpegWorkMeter& mMeter;
    jpeg_decompress_struct mCodec{};
    Errors mErrors;
    Progress mProgress;
    Source mSource;
    JpegHead mHead;
    std::jmp_buf mJump{};
    JpegLayout mLayout;
    std::string mFailure;
    std::string mWarning;
    int mWarnings = 0;
    bool mStopped = false;
    bool mRefused = false;
    bool mMultipleScans = false;
    std::size_t mReadable = 0;
    // The count so far: the scan being read, its row of blocks reached, the blocks of one of its
    // rows, and the output's row of blocks reached.
    int mScan = -1;
    JDIMENSION mScanRow = 0;
    std::int64_t mScanRowBlocks = 0;
    JDIMENSION mOutputRow = 0;
    // The time: the thread's clock when the step in the codec began (-1 between steps), and the
    // blocks counted when it was last read.
    std::int64_t mStepStart = -1;
    std::int64_t mTimedVisits = 0;
};

// A row of CMYK pixels as JPEG files hold them (inverted when an Adobe marker says so, as
// Photoshop writes them) turned into opaque 32-bit ones.
void CmykRowToBgra(const std::uint8_t* cmyk, std::uint8_t* bgra, int width, bool inverted);

} // namespace platform
