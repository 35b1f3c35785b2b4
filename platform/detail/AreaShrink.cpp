#include "platform/detail/AreaShrink.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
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
        for (std::size_t c = 0; c < whole; ++c)
            weighChunk(span.count, c * 16, &sums[c * 16], false);
        if (rest > 0)
            weighChunk(span.count, 0, &sums[whole * 16], true);
        std::uint8_t* out = to.bits + y * to.stride;
        std::size_t x = 0;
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
