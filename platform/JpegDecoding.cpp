#include "platform/JpegDecoding.h"

#include "platform/PictureHeader.h"

#include <algorithm>
#include <atomic>
#include <ctime>

#include <jerror.h>

namespace platform {

namespace {

std::atomic<std::int64_t> gBlockVisits{0};
std::atomic<std::int64_t> gStopped{0};
std::atomic<std::int64_t> gOverspent{0};
std::atomic<std::int64_t> gMisread{0};
std::atomic<std::int64_t> gNanoseconds{0};
std::atomic<std::int64_t> gBytesRead{0};
std::atomic<std::int64_t> gPixels{0};

// The head of a file is given to the codec in pieces of this many bytes, its time read at each.
constexpr std::size_t kHeadPiece = std::size_t{64} << 10;
// Between its rows the time is read once the codec has visited this many more blocks (a
// photograph's tenth of a millisecond, a crafted file's half a millisecond), and at the end of the
// bytes once in so many of the codec's calls for more: a reading of the thread's clock costs about
// a microsecond.
constexpr std::int64_t kVisitsBetweenReadings = 4096;
constexpr int kFillsBetweenReadings = 64;

// What the codec is given when the bytes have ended, as for a file in memory: an end of image,
// after which it makes up what is missing.
const JOCTET kEndOfImage[] = {0xFF, JPEG_EOI};

std::int64_t ThreadNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// What the codec keeps beside the coefficients of a file of several scans: rows of samples of every
// component before and after their colours are converted, its tables.
std::int64_t CodecRowBytes(const jpeg_decompress_struct& codec) {
    return (std::int64_t{16} << 20) + std::int64_t{512} * codec.image_width;
}

} // namespace

JpegWorkDone JpegWorkSoFar() {
    return {gBlockVisits.load(), gStopped.load(),   gOverspent.load(), gMisread.load(),
            gNanoseconds.load(), gBytesRead.load(), gPixels.load()};
}

JpegWorkMeter::JpegWorkMeter(std::uint64_t fileBytes)
    : mFileBytes(fileBytes), mAllowedVisits(JpegDecodeAllowance(fileBytes).BlockVisits) {}

JpegWorkMeter::~JpegWorkMeter() {
    gBlockVisits += mVisits;
    gNanoseconds += mNanoseconds;
    gBytesRead += static_cast<std::int64_t>(mBytesRead);
    gPixels += mPixels;
    if (mStopped)
        ++gStopped;
    if (mOverspent)
        ++gOverspent;
}

JpegDecoding::JpegDecoding(std::span<const std::uint8_t> bytes, JpegWorkMeter& meter)
    : mBytes(bytes), mMeter(meter) {
    mErrors.decoding = this;
    mProgress.decoding = this;
    mSource.decoding = this;
    mCodec.err = jpeg_std_error(&mErrors.base);
    mErrors.base.error_exit = OnError;
    mErrors.base.emit_message = OnMessage;
    mProgress.base.progress_monitor = OnProgress;
    mSource.base.init_source = OnInitSource;
    mSource.base.fill_input_buffer = OnFillInput;
    mSource.base.skip_input_data = OnSkipInput;
    mSource.base.resync_to_restart = jpeg_resync_to_restart;
    mSource.base.term_source = OnTermSource;
}

JpegDecoding::~JpegDecoding() {
    Ended(false);
    mMeter.mBytesRead += Position();
    mMeter.mPixels += PixelsGiven();
    jpeg_destroy_decompress(&mCodec);
}

void JpegDecoding::OnError(j_common_ptr common) {
    auto* self = reinterpret_cast<Errors*>(common->err)->decoding;
    // The codec found no room for a multi-scan file's coefficients within the limit it was given.
    if (common->err->msg_code == JERR_NO_BACKING_STORE) {
        self->Stop();
        return;
    }
    char message[JMSG_LENGTH_MAX] = {};
    common->err->format_message(common, message);
    self->mFailure = message;
    // Where the codec stood: right after a marker it could not read, which a file cut before it
    // does not hold, or inside the segment that it could not.
    const auto& codec = self->mCodec;
    const std::uint8_t* begin = self->mBytes.data();
    const std::uint8_t* end = begin + self->mBytes.size();
    const std::uint8_t* at = end;
    if (codec.src && codec.src->next_input_byte >= begin && codec.src->next_input_byte <= end)
        at = codec.src->next_input_byte;
    auto cut = static_cast<std::size_t>(at - begin);
    if (const int marker = codec.unread_marker;
        marker != 0 && cut >= 2 && begin[cut - 1] == marker && begin[cut - 2] == 0xFF) {
        cut -= 2;
        while (cut > 0 && begin[cut - 1] == 0xFF)
            --cut;
    } else {
        cut = JpegSegmentStart(self->mBytes, cut > 0 ? cut - 1 : 0);
    }
    self->mReadable = cut > 2 && cut < self->mBytes.size() ? cut : 0;
    std::longjmp(self->mJump, 1);
}

void JpegDecoding::OnMessage(j_common_ptr common, int level) {
    auto* self = reinterpret_cast<Errors*>(common->err)->decoding;
    // Warnings are not failures: the codec makes up what it could not read. Trace messages are
    // not kept.
    if (level >= 0)
        return;
    if (common->err->msg_code == JWRN_BOGUS_PROGRESSION)
        self->Refuse(JpegRefinementRepeated(self->mLayout), false);
    if (self->mWarnings++ == 0) {
        char message[JMSG_LENGTH_MAX] = {};
        common->err->format_message(common, message);
        self->mWarning = message;
    }
}

// Called by the codec between rows: as it reads a scan's rows of blocks (every scan's in turn,
// before the picture's first row for a file of several scans), and as it turns them into rows of
// pixels.
void JpegDecoding::OnProgress(j_common_ptr common) {
    auto* self = reinterpret_cast<Progress*>(reinterpret_cast<j_decompress_ptr>(common)->progress)->decoding;
    self->Count();
    if (self->mMeter.mVisits > self->mMeter.mAllowedVisits || self->mCodec.input_scan_number > kJpegScanLimit)
        self->Stop();
    if (self->mMeter.mVisits - self->mTimedVisits >= kVisitsBetweenReadings)
        self->CheckTime();
}

void JpegDecoding::OnInitSource(j_decompress_ptr) {}

void JpegDecoding::OnTermSource(j_decompress_ptr) {}

boolean JpegDecoding::OnFillInput(j_decompress_ptr codec) {
    auto& source = *reinterpret_cast<Source*>(codec->src);
    JpegDecoding& self = *source.decoding;
    const std::size_t size = self.mBytes.size();
    if (source.next >= size) {
        WARNMS(codec, JWRN_JPEG_EOF);
        source.base.next_input_byte = kEndOfImage;
        source.base.bytes_in_buffer = sizeof kEndOfImage;
        if (++source.fills % kFillsBetweenReadings == 0)
            self.CheckTime();
        return TRUE;
    }
    const std::size_t headEnd = self.mHead.ScanStart;
    const std::size_t end = source.next < headEnd ? std::min(source.next + kHeadPiece, headEnd) : size;
    source.base.next_input_byte = self.mBytes.data() + source.next;
    source.base.bytes_in_buffer = end - source.next;
    source.next = end;
    self.CheckTime();
    return TRUE;
}

void JpegDecoding::OnSkipInput(j_decompress_ptr codec, long count) {
    jpeg_source_mgr& source = *codec->src;
    if (count <= 0)
        return;
    while (count > static_cast<long>(source.bytes_in_buffer)) {
        count -= static_cast<long>(source.bytes_in_buffer);
        (*source.fill_input_buffer)(codec);
    }
    source.next_input_byte += count;
    source.bytes_in_buffer -= static_cast<std::size_t>(count);
}

std::size_t JpegDecoding::Position() const {
    const std::uint8_t* begin = mBytes.data();
    const JOCTET* at = mSource.base.next_input_byte;
    if (at && at >= begin && at <= begin + mBytes.size())
        return static_cast<std::size_t>(at - begin);
    return mSource.next;
}

std::int64_t JpegDecoding::PixelsGiven() const {
    return std::int64_t{mCodec.output_scanline} * mCodec.output_width;
}

void JpegDecoding::Begin() {
    mStepStart = ThreadNanoseconds();
}

bool JpegDecoding::Ended(bool result) {
    if (mStepStart >= 0) {
        mMeter.mNanoseconds += ThreadNanoseconds() - mStepStart;
        mStepStart = -1;
    }
    return result;
}

void JpegDecoding::CheckTime() {
    if (mStepStart < 0)
        return;
    mTimedVisits = mMeter.mVisits;
    const std::int64_t spent = mMeter.mNanoseconds + (ThreadNanoseconds() - mStepStart);
    if (spent <= JpegDecodeTimeAllowed(
                     {mMeter.mVisits, mMeter.mBytesRead + Position(), mMeter.mPixels + PixelsGiven()}))
        return;
    JpegLayout read = mLayout;
    if (read.Width == 0) { // still in the header
        read.Width = static_cast<int>(mCodec.image_width);
        read.Height = static_cast<int>(mCodec.image_height);
    }
    Refuse(JpegWorkOverspent(read, mMeter.mFileBytes), true);
}

void JpegDecoding::Refuse(std::string reason, bool overspent) {
    mRefused = true;
    mMeter.mOverspent = mMeter.mOverspent || overspent;
    mReadable = 0;
    mFailure = std::move(reason);
    std::longjmp(mJump, 1);
}

void JpegDecoding::Stop() {
    mStopped = true;
    mMeter.mStopped = true;
    Refuse(JpegWorkStopped(mLayout, mMeter.mFileBytes), false);
}

void JpegDecoding::Count() {
    auto& visits = mMeter.mVisits;
    if (mCodec.input_scan_number != mScan) {
        // The scan before was read to its end (the codec makes up what a file cut short lacks).
        if (mScan >= 0 && mCodec.total_iMCU_rows > mScanRow)
            visits += static_cast<std::int64_t>(mCodec.total_iMCU_rows - mScanRow) * mScanRowBlocks;
        mScan = mCodec.input_scan_number;
        mScanRow = 0;
        mScanRowBlocks = 0;
        for (int i = 0; i < mCodec.comps_in_scan; ++i)
            if (const auto* component = mCodec.cur_comp_info[i])
                mScanRowBlocks +=
                    static_cast<std::int64_t>(component->width_in_blocks) * component->v_samp_factor;
    }
    if (mCodec.input_iMCU_row > mScanRow) {
        visits += static_cast<std::int64_t>(mCodec.input_iMCU_row - mScanRow) * mScanRowBlocks;
        mScanRow = mCodec.input_iMCU_row;
    }
    if (mCodec.output_iMCU_row > mOutputRow) {
        std::int64_t rowBlocks = 0;
        for (int i = 0; i < mCodec.num_components; ++i)
            rowBlocks += static_cast<std::int64_t>(mCodec.comp_info[i].width_in_blocks) *
                         mCodec.comp_info[i].v_samp_factor;
        visits += static_cast<std::int64_t>(mCodec.output_iMCU_row - mOutputRow) * rowBlocks;
        mOutputRow = mCodec.output_iMCU_row;
    }
}

bool JpegDecoding::ReadHeader() {
    mHead = ReadJpegHead(mBytes);
    if (auto refusal = JpegHeadRefusal(mHead); !refusal.empty()) {
        mRefused = true;
        mFailure = std::move(refusal);
        return false;
    }
    if (setjmp(mJump))
        return Ended(false);
    jpeg_create_decompress(&mCodec);
    mCodec.progress = &mProgress.base;
    mCodec.src = &mSource.base;
    Begin();
    jpeg_read_header(&mCodec, TRUE);
    Ended(true);
    mMultipleScans = jpeg_has_multiple_scans(&mCodec);
    // The frame as the codec read it; the scans as the walk reads them, when the walk read the
    // same frame. Otherwise the picture is weighed as if each component came a scan at a time.
    const auto walked = ReadJpegLayout(mBytes);
    const bool same = walked && walked->Width == static_cast<int>(mCodec.image_width) &&
                      walked->Height == static_cast<int>(mCodec.image_height) &&
                      walked->Components == mCodec.num_components;
    if (same)
        mLayout = *walked;
    else
        ++gMisread;
    mLayout.Width = static_cast<int>(mCodec.image_width);
    mLayout.Height = static_cast<int>(mCodec.image_height);
    mLayout.Components = mCodec.num_components;
    mLayout.MultiScan = mLayout.MultiScan || !same || mMultipleScans;
    mLayout.Arithmetic = mCodec.arith_code != 0;
    mLayout.EveryBlockCoded = same && mLayout.EveryBlockCoded && !mLayout.Arithmetic;
    mLayout.Scans = std::max(1, mLayout.Scans);
    mLayout.Blocks = 0;
    for (int i = 0; i < mCodec.num_components; ++i) {
        const auto& component = mCodec.comp_info[i];
        mLayout.Blocks +=
            JpegComponentBlocks(mCodec.image_width, mCodec.image_height, component.h_samp_factor,
                                component.v_samp_factor, mCodec.max_h_samp_factor, mCodec.max_v_samp_factor);
    }
    if (!same)
        mLayout.ScanBlocks = std::max(mLayout.ScanBlocks, mLayout.Blocks);
    return true;
}

std::string JpegDecoding::Refusal() const {
    return JpegWorkRefusal(mLayout, mMeter.mFileBytes);
}

void JpegDecoding::SetMemoryLimit(std::int64_t heldBytes) {
    const std::int64_t allowed = JpegDecodeAllowance(mLayout, mMeter.mFileBytes).HeldBytes;
    mCodec.mem->max_memory_to_use =
        static_cast<long>(std::max<std::int64_t>(allowed - heldBytes, 0) + CodecRowBytes(mCodec));
}

// From Start to Finish the clock runs on: the reader's own work on the rows it is given between
// them (turning, converting CMYK) counts with the codec's, a few nanoseconds a pixel beside the
// codec's, and the clock is read as the codec's work is counted, not at every row.
bool JpegDecoding::Start(std::int64_t heldBytes) {
    if (setjmp(mJump))
        return Ended(false);
    Begin();
    SetMemoryLimit(heldBytes);
    jpeg_start_decompress(&mCodec);
    return true;
}

int JpegDecoding::ReadRows(JSAMPARRAY rows, int count) {
    if (setjmp(mJump)) {
        Ended(false);
        return -1;
    }
    return static_cast<int>(jpeg_read_scanlines(&mCodec, rows, static_cast<JDIMENSION>(std::max(count, 0))));
}

bool JpegDecoding::Finish() {
    if (setjmp(mJump))
        return Ended(false);
    if (mStepStart < 0)
        Begin();
    Count();
    jpeg_finish_decompress(&mCodec);
    Count();
    CheckTime();
    return Ended(true);
}

bool JpegDecoding::ChooseScale(int width, int height, int longSide) {
    if (setjmp(mJump))
        return false;
    mCodec.scale_denom = 8;
    unsigned chosen = 8;
    const bool box = width > 0 && height > 0;
    for (unsigned n = 1; n < 8 && chosen == 8 && (box || longSide > 0); ++n) {
        mCodec.scale_num = n;
        jpeg_calc_output_dimensions(&mCodec);
        const int w = static_cast<int>(mCodec.output_width);
        const int h = static_cast<int>(mCodec.output_height);
        if (box ? (w >= width && h >= height) : std::max(w, h) >= longSide)
            chosen = n;
    }
    mCodec.scale_num = chosen;
    jpeg_calc_output_dimensions(&mCodec);
    return true;
}

jvirt_barray_ptr* JpegDecoding::ReadCoefficients(std::int64_t heldBytes) {
    if (setjmp(mJump)) {
        Ended(false);
        return nullptr;
    }
    Begin();
    SetMemoryLimit(heldBytes);
    jvirt_barray_ptr* coefficients = jpeg_read_coefficients(&mCodec);
    Count();
    CheckTime();
    Ended(true);
    return coefficients;
}

JBLOCKARRAY JpegDecoding::CoefficientRow(jvirt_barray_ptr coefficients, JDIMENSION row) {
    if (setjmp(mJump))
        return nullptr;
    return (*mCodec.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&mCodec), coefficients, row, 1,
                                             FALSE);
}

void CmykRowToBgra(const std::uint8_t* cmyk, std::uint8_t* bgra, int width, bool inverted) {
    for (int x = 0; x < width; ++x, cmyk += 4, bgra += 4) {
        int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        bgra[0] = static_cast<std::uint8_t>((y * k + 127) / 255);
        bgra[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
        bgra[2] = static_cast<std::uint8_t>((c * k + 127) / 255);
        bgra[3] = 255;
    }
}

} // namespace platform
