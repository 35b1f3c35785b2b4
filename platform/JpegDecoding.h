#pragma once
// The codec's decoding of a JPEG file's bytes, as every reader of JPEG files in the program does
// it. Its work is counted as the codec does it (the blocks of every scan it reads and of the pass
// that turns them into pixels), and the codec is stopped the moment that passes what the file's
// bytes allow (JpegDecodeAllowance), or its memory beside the reader's picture passes what they
// allow: whatever its markers said beforehand, and however a walk of them reads them, no file
// costs more than its bytes allow.
//
// A reader reads the header, weighs Refusal() (the same for every reader, whatever size it decodes
// at), starts with the memory its own picture takes, reads the rows and finishes; each step is
// false, with Failure(), when the codec failed or was stopped. The codec's failures return to the
// step that called it, so a reader's objects with destructors live outside the steps. One thread
// at a time uses a decoding.
#include "platform/JpegWork.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <span>
#include <string>

#include <jpeglib.h>

namespace platform {

// What the decodings of one file have done between them: the attempts a reader makes of the file
// (read again, cut where the codec failed on its damage; its coefficients searched) share what its
// bytes allow. Added to JpegWorkSoFar when it goes.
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
    bool Stopped() const { return mStopped; }

private:
    friend class JpegDecoding;
    std::uint64_t mFileBytes = 0;
    std::int64_t mAllowedVisits = 0;
    std::int64_t mVisits = 0;
    bool mStopped = false;
};

class JpegDecoding {
public:
    // The decoding of `bytes` (the file's, or the part of them a file cut short holds), its work
    // counted on `meter`, which outlives it. Reads nothing yet.
    JpegDecoding(std::span<const std::uint8_t> bytes, JpegWorkMeter& meter);
    ~JpegDecoding();
    JpegDecoding(const JpegDecoding&) = delete;
    JpegDecoding& operator=(const JpegDecoding&) = delete;

    // Reads the header, keeping the application markers given (JPEG_APP0 + n) in the codec's list.
    bool ReadHeader(std::initializer_list<int> keptMarkers = {});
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
    // After ReadHeader: the embedded ICC profile, empty when there is none.
    std::string IccProfile();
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

    // Why the last step failed: the codec's words, or JpegWorkStopped's.
    const std::string& Failure() const { return mFailure; }
    // Whether the decoding was stopped for its work or its memory.
    bool Stopped() const { return mStopped; }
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
    static void OnError(j_common_ptr codec);
    static void OnMessage(j_common_ptr codec, int level);
    static void OnProgress(j_common_ptr codec);
    // Adds the blocks the codec has visited since the last count.
    void Count();
    void Stop();
    void SetMemoryLimit(std::int64_t heldBytes);

    std::span<const std::uint8_t> mBytes;
    JpegWorkMeter& mMeter;
    jpeg_decompress_struct mCodec{};
    Errors mErrors;
    Progress mProgress;
    std::jmp_buf mJump{};
    JpegLayout mLayout;
    std::string mFailure;
    std::string mWarning;
    int mWarnings = 0;
    bool mStopped = false;
    bool mMultipleScans = false;
    std::size_t mReadable = 0;
    // The count so far: the scan being read, its row of blocks reached, the blocks of one of its
    // rows, and the output's row of blocks reached.
    int mScan = -1;
    JDIMENSION mScanRow = 0;
    std::int64_t mScanRowBlocks = 0;
    JDIMENSION mOutputRow = 0;
};

// A row of CMYK pixels as JPEG files hold them (inverted when an Adobe marker says so, as
// Photoshop writes them) turned into opaque 32-bit ones.
void CmykRowToBgra(const std::uint8_t* cmyk, std::uint8_t* bgra, int width, bool inverted);

} // namespace platform
