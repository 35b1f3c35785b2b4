#include "platform/detail/AreaShrink.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform {

#if defined(__SSE2__)

namespace {

// Down a column the weights are in units of 1/256, so that a byte's weighted sum fits in 16 bits;
// the sum is halved to fit a signed 16-bit number for the weighing across, in units of 1/16384,
// two source pixels at a time. 255 x 128 x 16384 stays within a signed 32-bit sum.
constexpr int kDownBits = 8;
constexpr int kAcrossBits = 14;
constexpr int kResultShift = kDownBits - 1 + kAcrossBits;

// The source pixels one new pixel covers along a side: `count` from `first`.
struct Span {
    int first = 0;
    int count = 0;
};

// In units of 1/`to` of a source pixel, new pixel i covers [i * from, (i + 1) * from) and source
// pixel j [j * to, (j + 1) * to). The weights, `bits` bits of the whole, are the rounded running
// sums of the overlaps, so that each span's add up to the whole exactly; each span has `taps` of
// them from i * taps, those beyond its own source pixels 0.
std::vector<Span> SpansAlong(int from, int to, int bits, std::vector<std::int16_t>& weights,
                             std::size_t& taps) {
    std::vector<Span> spans(static_cast<std::size_t>(to));
    for (std::int64_t i = 0; i < to; ++i) {
        const std::int64_t start = i * from;
        const std::int64_t end = start + from;
        spans[static_cast<std::size_t>(i)] = {static_cast<int>(start / to),
                                              static_cast<int>((end - 1) / to - start / to + 1)};
    }
    taps = 0;
    for (const Span& span : spans)
        taps = std::max(taps, static_cast<std::size_t>(span.count));
    weights.assign(spans.size() * taps, 0);
    for (std::int64_t i = 0; i < to; ++i) {
        const std::int64_t start = i * from;
        const std::int64_t end = start + from;
        const Span& span = spans[static_cast<std::size_t>(i)];
        std::int64_t covered = 0;
        std::int64_t given = 0;
        for (int k = 0; k < span.count; ++k) {
            const std::int64_t j = span.first + k;
            covered += std::min(end, (j + 1) * to) - std::max(start, j * to);
            const std::int64_t upTo = ((covered << bits) + from / 2) / from;
            weights[static_cast<std::size_t>(i) * taps + static_cast<std::size_t>(k)] =
                static_cast<std::int16_t>(upTo - given);
            given = upTo;
        }
    }
    return spans;
}

// Sixteen bytes from anywhere.
__m128i Load(const void* at) {
    return _mm_loadu_si128(static_cast<const __m128i*>(at));
}

#if defined(__x86_64__) && (defined(__clang__) || defined(__GNUC__))
#define ORVIX_AREA_SHRINK_AVX2 1

// Whether the processor runs the AVX2 weighing down the columns.
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// The first `chunks` sixteen-byte chunks of the `count` rows weighed down into `sums` (16 sums a
// chunk, halved), as the SSE2 weighing does, sixteen bytes widened in one instruction and
// weighed in one. Each weight is read from `weights`, eight copies a row (the first taken). A
// proxy's rows come from memory, not the cache: each row is asked for a kilobyte ahead.
__attribute__((target("avx2"))) void WeighDownAvx2(const std::uint8_t* const* rows,
                                                   const std::int16_t* weights, int count, std::size_t chunks,
                                                   std::int16_t* sums) {
    std::size_t c = 0;
    for (; c + 2 <= chunks; c += 2) {
        __m256i first = _mm256_setzero_si256();
        __m256i second = _mm256_setzero_si256();
        for (int j = 0; j < count; ++j) {
            const std::uint8_t* bytes = rows[j] + c * 16;
            _mm_prefetch(reinterpret_cast<const char*>(bytes) + 1024, _MM_HINT_T0);
            const __m256i weight = _mm256_set1_epi16(weights[static_cast<std::size_t>(j) * 8]);
            first = _mm256_add_epi16(first, _mm256_mullo_epi16(_mm256_cvtepu8_epi16(Load(bytes)), weight));
            second =
                _mm256_add_epi16(second, _mm256_mullo_epi16(_mm256_cvtepu8_epi16(Load(bytes + 16)), weight));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + c * 16), _mm256_srli_epi16(first, 1));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + c * 16 + 16), _mm256_srli_epi16(second, 1));
    }
    for (; c < chunks; ++c) {
        __m256i sum = _mm256_setzero_si256();
        for (int j = 0; j < count; ++j) {
            const __m256i weight = _mm256_set1_epi16(weights[static_cast<std::size_t>(j) * 8]);
            sum = _mm256_add_epi16(sum,
                                   _mm256_mullo_epi16(_mm256_cvtepu8_epi16(Load(rows[j] + c * 16)), weight));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + c * 16), _mm256_srli_epi16(sum, 1));
    }
}

// Two new pixels, x and x + 1, weighed across the row of sums into one register, four 32-bit
// values each, as the SSE2 weighing weighs one; `weights` holds their pairs of weights side by
// side, sixteen for each pair.
__attribute__((target("avx2"))) inline __m256i TwoAcross(const std::int16_t* sums, const Span* across,
                                                         std::size_t x, const std::int16_t* weights,
                                                         std::size_t pairs) {
    // Two source pixels, b g r a b g r a, laid out as b b g g r r a a to be weighed.
    const __m256i paired = _mm256_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15, 0, 1, 8, 9,
                                            2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15);
    const std::int16_t* first = sums + static_cast<std::size_t>(across[x].first) * 4;
    const std::int16_t* second = sums + static_cast<std::size_t>(across[x + 1].first) * 4;
    const std::int16_t* weight = weights + x / 2 * pairs * 16;
    __m256i sum = _mm256_set1_epi32(1 << (kResultShift - 1));
    for (std::size_t p = 0; p < pairs; ++p) {
        const __m256i two =
            _mm256_inserti128_si256(_mm256_castsi128_si256(Load(first + 8 * p)), Load(second + 8 * p), 1);
        const __m256i along = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weight + 16 * p));
        sum = _mm256_add_epi32(sum, _mm256_madd_epi16(_mm256_shuffle_epi8(two, paired), along));
    }
    return _mm256_srai_epi32(sum, kResultShift);
}

// New pixels of a row weighed across its sums four at a time (see TwoAcross). Gives the pixels
// done; the rest (fewer than four) are left to the caller.
__attribute__((target("avx2"))) std::size_t WeighAcrossAvx2(const std::int16_t* sums, const Span* across,
                                                            std::size_t count, const std::int16_t* weights,
                                                            std::size_t pairs, std::uint8_t* out) {
    std::size_t x = 0;
    for (; x + 4 <= count; x += 4) {
        const __m256i near = TwoAcross(sums, across, x, weights, pairs);
        const __m256i far = TwoAcross(sums, across, x + 2, weights, pairs);
        const __m128i words =
            _mm_packs_epi32(_mm256_castsi256_si128(near), _mm256_extracti128_si256(near, 1));
        const __m128i more = _mm_packs_epi32(_mm256_castsi256_si128(far), _mm256_extracti128_si256(far, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x), _mm_packus_epi16(words, more));
    }
    return x;
}
#endif

} // namespace

bool ShrinkByArea(const PixelRows<const std::uint8_t>& from, const PixelRows<std::uint8_t>& to) {
    std::vector<std::int16_t> downWeights;
    std::size_t downTaps = 0;
    const auto down = SpansAlong(from.height, to.height, kDownBits, downWeights, downTaps);
    std::vector<std::int16_t> acrossWeights;
    std::size_t acrossTaps = 0;
    const auto across = SpansAlong(from.width, to.width, kAcrossBits, acrossWeights, acrossTaps);
    // Across, each new pixel's weights in pairs, each pair repeated for the four bytes of a pixel
    // (as the pairs of source bytes are laid out to be weighed), an odd last one paired with 0.
    const std::size_t pairs = (acrossTaps + 1) / 2;
    std::vector<std::int16_t> acrossPairs(across.size() * pairs * 8);
    for (std::size_t x = 0; x < across.size(); ++x)
        for (std::size_t p = 0; p < pairs; ++p) {
            const std::int16_t first = acrossWeights[x * acrossTaps + 2 * p];
            const std::int16_t second =
                2 * p + 1 < acrossTaps ? acrossWeights[x * acrossTaps + 2 * p + 1] : 0;
            for (std::size_t lane = 0; lane < 8; ++lane)
                acrossPairs[(x * pairs + p) * 8 + lane] = lane % 2 == 0 ? first : second;
        }
    // One new row at a time: the source rows it covers weighed into one row of sums at the
    // source's width, four pixels at a time, then that row across. The row of sums reaches past
    // the source's last pixel, at 0, as far as the last new pixel's pairs of weights go.
    const std::size_t rowBytes = static_cast<std::size_t>(from.width) * 4;
    const std::size_t whole = rowBytes / 16;
    const std::size_t rest = rowBytes % 16;
    std::vector<std::int16_t> sums(rowBytes + 16 + 8 * pairs, 0);
    std::vector<const std::uint8_t*> rows(downTaps);
    std::vector<std::int16_t> rowWeights(downTaps * 8);
    std::vector<std::uint8_t> tails(downTaps * 16, 0);
    const __m128i zero = _mm_setzero_si128();
#if defined(ORVIX_AREA_SHRINK_AVX2)
    const bool avx2 = HasAvx2();
    // The same weights for the AVX2 weighing across: those of two new pixels side by side.
    std::vector<std::int16_t> twoPairs(avx2 ? across.size() / 2 * pairs * 16 : 0);
    for (std::size_t x = 0; x + 1 < across.size() && avx2; x += 2)
        for (std::size_t p = 0; p < pairs; ++p)
            for (std::size_t pixel = 0; pixel < 2; ++pixel)
                std::copy_n(&acrossPairs[((x + pixel) * pairs + p) * 8], 8,
                            &twoPairs[(x / 2 * pairs + p) * 16 + pixel * 8]);
#endif
    const auto weighChunk = [&](int count, std::size_t at, std::int16_t* out, bool tail) {
        __m128i low = zero;
        __m128i high = zero;
        for (int j = 0; j < count; ++j) {
            const auto* bytes =
                tail ? &tails[static_cast<std::size_t>(j) * 16] : rows[static_cast<std::size_t>(j)] + at;
            const __m128i chunk = Load(bytes);
            const __m128i weight = Load(&rowWeights[static_cast<std::size_t>(j) * 8]);
            low = _mm_add_epi16(low, _mm_mullo_epi16(_mm_unpacklo_epi8(chunk, zero), weight));
            high = _mm_add_epi16(high, _mm_mullo_epi16(_mm_unpackhi_epi8(chunk, zero), weight));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_srli_epi16(low, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_srli_epi16(high, 1));
    };
    const __m128i half = _mm_set1_epi32(1 << (kResultShift - 1));
    const auto pixelAt = [&](std::size_t x) {
        const std::int16_t* in = &sums[static_cast<std::size_t>(across[x].first) * 4];
        const std::int16_t* weights = &acrossPairs[x * pairs * 8];
        __m128i sum = half;
        for (std::size_t p = 0; p < pairs; ++p) {
            // Two source pixels, b g r a b g r a, laid out as b b g g r r a a to be weighed.
            const __m128i two = Load(in + 8 * p);
            sum = _mm_add_epi32(
                sum, _mm_madd_epi16(_mm_unpacklo_epi16(two, _mm_srli_si128(two, 8)), Load(weights + 8 * p)));
        }
        return _mm_srai_epi32(sum, kResultShift);
    };
    for (int y = 0; y < to.height; ++y) {
        const Span& span = down[static_cast<std::size_t>(y)];
        for (int j = 0; j < span.count; ++j) {
            const std::size_t k = static_cast<std::size_t>(j);
            rows[k] = from.bits + (span.first + j) * from.stride;
            std::fill_n(&rowWeights[k * 8], 8, downWeights[static_cast<std::size_t>(y) * downTaps + k]);
            // The rows' last pixels, read only as far as the rows go.
            std::memcpy(&tails[k * 16], rows[k] + whole * 16, rest);
        }
#if defined(ORVIX_AREA_SHRINK_AVX2)
        if (avx2)
            WeighDownAvx2(rows.data(), rowWeights.data(), span.count, whole, sums.data());
        else
#endif
            for (std::size_t c = 0; c < whole; ++c)
                weighChunk(span.count, c * 16, &sums[c * 16], false);
        if (rest > 0)
            weighChunk(span.count, 0, &sums[whole * 16], true);
        std::uint8_t* out = to.bits + y * to.stride;
        std::size_t x = 0;
#if defined(ORVIX_AREA_SHRINK_AVX2)
        if (avx2)
            x = WeighAcrossAvx2(sums.data(), across.data(), across.size(), twoPairs.data(), pairs, out);
#endif
        for (; x + 4 <= across.size(); x += 4) {
            const __m128i words = _mm_packs_epi32(pixelAt(x), pixelAt(x + 1));
            const __m128i more = _mm_packs_epi32(pixelAt(x + 2), pixelAt(x + 3));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x), _mm_packus_epi16(words, more));
        }
        for (; x < across.size(); ++x) {
            const __m128i words = _mm_packs_epi32(pixelAt(x), zero);
            const int pixel = _mm_cvtsi128_si32(_mm_packus_epi16(words, zero));
            std::memcpy(out + 4 * x, &pixel, 4);
        }
    }
    return true;
}

#else

bool ShrinkByArea(const PixelRows<const std::uint8_t>&, const PixelRows<std::uint8_t>&) {
    return false;
}

#endif

} // namespace platform
