#include "platform/JpegDecoding.h"

#include "platform/PictureHeader.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include <jerror.h>

namespace platform {

namespace {

std::atomic<std::int64_t> gBlockVisits{0};
std::atomic<std::int64_t> gStopped{0};
std::atomic<std::int64_t> gMisread{0};

// What the codec keeps beside the coefficients of a file of several scans: rows of samples of every
// component before and after their colours are converted, its tables.
std::int64_t CodecRowBytes(const jpeg_decompress_struct& codec) {
    return (std::int64_t{16} << 20) + std::int64_t{512} * codec.image_width;
}

} // namespace

JpegWorkDone JpegWorkSoFar() {
    return {gBlockVisits.load(), gStopped.load(), gMisread.load()};
}

JpegWorkMeter::JpegWorkMeter(std::uint64_t fileBytes)
    : mFileBytes(fileBytes), mAllowedVisits(JpegDecodeAllowance(fileBytes).BlockVisits) {}

JpegWorkMeter::~JpegWorkMeter() {
    gBlockVisits += mVisits;
    if (mStopped)
        ++gStopped;
}

JpegDecoding::JpegDecoding(std::span<const std::uint8_t> bytes, JpegWorkMeter& meter)
    : mBytes(bytes), mMeter(meter) {
    mErrors.decoding = this;
    mProgress.decoding = this;
    mCodec.err = jpeg_std_error(&mErrors.base);
    mErrors.base.error_exit = OnError;
    mErrors.base.emit_message = OnMessage;
    mProgress.base.progress_monitor = OnProgress;
}

JpegDecoding::~JpegDecoding() {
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
}

void JpegDecoding::Stop() {
    mStopped = true;
    mMeter.mStopped = true;
    mReadable = 0;
    mFailure = JpegWorkStopped(mLayout, mMeter.mFileBytes);
    std::longjmp(mJump, 1);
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

bool JpegDecoding::ReadHeader(std::initializer_list<int> keptMarkers) {
    if (setjmp(mJump))
        return false;
    jpeg_create_decompress(&mCodec);
    mCodec.progress = &mProgress.base;
    jpeg_mem_src(&mCodec, mBytes.data(), static_cast<unsigned long>(mBytes.size()));
    for (const int marker : keptMarkers)
        jpeg_save_markers(&mCodec, marker, 0xFFFF);
    jpeg_read_header(&mCodec, TRUE);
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

bool JpegDecoding::Start(std::int64_t heldBytes) {
    if (setjmp(mJump))
        return false;
    SetMemoryLimit(heldBytes);
    jpeg_start_decompress(&mCodec);
    return true;
}

int JpegDecoding::ReadRows(JSAMPARRAY rows, int count) {
    if (setjmp(mJump))
        return -1;
    return static_cast<int>(jpeg_read_scanlines(&mCodec, rows, static_cast<JDIMENSION>(std::max(count, 0))));
}

bool JpegDecoding::Finish() {
    if (setjmp(mJump))
        return false;
    Count();
    jpeg_finish_decompress(&mCodec);
    Count();
    return true;
}

std::string JpegDecoding::IccProfile() {
    JOCTET* icc = nullptr;
    unsigned int length = 0;
    if (setjmp(mJump))
        return {};
    if (!jpeg_read_icc_profile(&mCodec, &icc, &length) || !icc)
        return {};
    std::string profile(reinterpret_cast<const char*>(icc), length);
    std::free(icc);
    return profile;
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
    if (setjmp(mJump))
        return nullptr;
    SetMemoryLimit(heldBytes);
    jvirt_barray_ptr* coefficients = jpeg_read_coefficients(&mCodec);
    Count();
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
