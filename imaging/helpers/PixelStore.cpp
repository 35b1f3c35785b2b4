#include "imaging/helpers/PixelStore.h"

#include "imaging/helpers/PixelStorage.h"
#include "imaging/helpers/RowBands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ImageHelper {

namespace {

int ChannelsOf(int format) {
    switch (format) {
    case ImageFormatRGB:
    case ImageFormatScaling4:
        return 3;
    case ImageFormatRGBA:
    case ImageFormatScaling5:
        return 4;
    case ImageFormatGray:
        return 1;
    default:
        return 0;
    }
}

std::uint8_t ClampedByte(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// Cuts a copy's rectangle so that it lies inside both the destination (dw x dh) and the source
// (sw x sh); false when nothing is left.
bool ClipCopy(int dw, int dh, int sw, int sh, int& dx, int& dy, int& w, int& h, int& sx, int& sy) {
    auto cut = [](int& d, int& s, int& length, int destLimit, int sourceLimit) {
        if (d < 0) {
            s -= d;
            length += d;
            d = 0;
        }
        if (s < 0) {
            d -= s;
            length += s;
            s = 0;
        }
        length = std::min({length, destLimit - d, sourceLimit - s});
    };
    cut(dx, sx, w, dw, sw);
    cut(dy, sy, h, dh, sh);
    return w > 0 && h > 0;
}

bool ClipRect(int width, int height, int& x, int& y, int& w, int& h) {
    int sx = x, sy = y;
    return ClipCopy(width, height, width, height, x, y, w, h, sx, sy);
}

// Source over, in 8-bit channels with transparency bytes (0 opaque). Writes the colour into d[0..2]
// and the transparency into *dt (when the destination has one).
inline void Over(std::uint8_t* d, std::uint8_t* dt, const std::uint8_t* s, int sourceOpacity) {
    if (sourceOpacity == 0)
        return;
    const int destOpacity = dt ? 255 - *dt : 255;
    if (sourceOpacity == 255 || destOpacity == 0) {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
        if (dt)
            *dt = static_cast<std::uint8_t>(255 - sourceOpacity);
        return;
    }
    const int sourceWeight = sourceOpacity * 255;
    const int destWeight = destOpacity * (255 - sourceOpacity);
    const int total = sourceWeight + destWeight;
    for (int c = 0; c < 3; ++c)
        d[c] = static_cast<std::uint8_t>((s[c] * sourceWeight + d[c] * destWeight + total / 2) / total);
    if (dt)
        *dt = static_cast<std::uint8_t>(255 - (total + 127) / 255);
}

// Fixed-point filter taps of one output position.
struct Taps {
    int first = 0;
    std::vector<std::int16_t> weights;
};
constexpr int kWeightBits = 14;

double Kernel(int filter, double x) {
    x = std::fabs(x);
    if (filter == ScaleTriangle)
        return x < 1 ? 1 - x : 0;
    // Catmull-Rom cubic
    if (x < 1)
        return (1.5 * x - 2.5) * x * x + 1;
    if (x < 2)
        return ((-0.5 * x + 2.5) * x - 4) * x + 2;
    return 0;
}

std::vector<Taps> MakeTaps(int sourceLength, int destLength, int filter) {
    const double scale = static_cast<double>(sourceLength) / destLength;
    const double stretch = std::max(1.0, scale); // widen the kernel when shrinking
    const double radius = (filter == ScaleTriangle ? 1.0 : 2.0) * stretch;
    std::vector<Taps> all(static_cast<std::size_t>(destLength));
    std::vector<double> raw;
    for (int i = 0; i < destLength; ++i) {
        const double centre = (i + 0.5) * scale - 0.5;
        const int first = static_cast<int>(std::floor(centre - radius)) + 1;
        const int last = static_cast<int>(std::floor(centre + radius));
        raw.assign(static_cast<std::size_t>(last - first + 1), 0.0);
        double sum = 0;
        for (int j = first; j <= last; ++j) {
            const double w = Kernel(filter, (j - centre) / stretch);
            raw[static_cast<std::size_t>(j - first)] = w;
            sum += w;
        }
        // Taps beyond an edge count for the edge pixel.
        const int lo = std::max(first, 0);
        const int hi = std::min(last, sourceLength - 1);
        Taps& taps = all[static_cast<std::size_t>(i)];
        taps.first = lo;
        taps.weights.assign(static_cast<std::size_t>(std::max(0, hi - lo + 1)), 0);
        if (taps.weights.empty()) {
            taps.first = std::clamp(static_cast<int>(std::lround(centre)), 0, sourceLength - 1);
            taps.weights.assign(1, 1 << kWeightBits);
            continue;
        }
        std::vector<double> folded(taps.weights.size(), 0.0);
        for (int j = first; j <= last; ++j)
            folded[static_cast<std::size_t>(std::clamp(j, lo, hi) - lo)] +=
                raw[static_cast<std::size_t>(j - first)];
        int total = 0;
        std::size_t largest = 0;
        for (std::size_t k = 0; k < folded.size(); ++k) {
            const double w = sum != 0 ? folded[k] / sum : 1.0 / static_cast<double>(folded.size());
            taps.weights[k] = static_cast<std::int16_t>(std::lround(w * (1 << kWeightBits)));
            total += taps.weights[k];
            if (folded[k] > folded[largest])
                largest = k;
        }
        taps.weights[largest] = static_cast<std::int16_t>(taps.weights[largest] + (1 << kWeightBits) - total);
    }
    return all;
}

// GCC vectorises these loops at O3 even in a debug build; clang has no such attribute.
#if defined(__clang__)
#define ORVIX_VECTORISE
#else
#define ORVIX_VECTORISE __attribute__((optimize("O3")))
#endif

int FormatOfChannels(int channels) {
    return channels == 1 ? ImageFormatGray : channels == 4 ? ImageFormatRGBA : ImageFormatRGB;
}

// acc[i] += weight x row[i]; the hot loop of every filtered resample, written so the compiler
// can use vector instructions.
ORVIX_VECTORISE void AccumulateRow(int* __restrict acc, const std::uint8_t* __restrict row, int weight,
                                   std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        acc[i] += weight * row[i];
}

// acc[i] = weight x row[i]: the first row of a sum, without clearing the sums first.
ORVIX_VECTORISE void StartRow(int* __restrict acc, const std::uint8_t* __restrict row, int weight,
                              std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        acc[i] = weight * row[i];
}

// acc[i] (+)= weightA x a[i] + weightB x b[i]: two rows of a filter at once, each sum read and
// written once for both (set rather than added to when Start).
template <bool Start>
void AccumulateTwoRows(int* __restrict acc, const std::uint8_t* __restrict a, int weightA,
                       const std::uint8_t* __restrict b, int weightB, std::size_t count) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // Bytes of the two rows interleaved as 16-bit pairs, each pair times its two weights, summed.
    const __m128i zero = _mm_setzero_si128();
    const __m128i weights = _mm_set1_epi32(
        static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(weightA)) |
                         static_cast<std::uint32_t>(static_cast<std::uint16_t>(weightB)) << 16));
    for (; i + 16 <= count; i += 16) {
        const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const __m128i low = _mm_unpacklo_epi8(va, vb);
        const __m128i high = _mm_unpackhi_epi8(va, vb);
        const __m128i sums[4] = {_mm_madd_epi16(_mm_unpacklo_epi8(low, zero), weights),
                                 _mm_madd_epi16(_mm_unpackhi_epi8(low, zero), weights),
                                 _mm_madd_epi16(_mm_unpacklo_epi8(high, zero), weights),
                                 _mm_madd_epi16(_mm_unpackhi_epi8(high, zero), weights)};
        for (int q = 0; q < 4; ++q) {
            auto* at = reinterpret_cast<__m128i*>(acc + i + static_cast<std::size_t>(q) * 4);
            _mm_storeu_si128(at, Start ? sums[q] : _mm_add_epi32(_mm_loadu_si128(at), sums[q]));
        }
    }
#endif
    for (; i < count; ++i)
        acc[i] = (Start ? 0 : acc[i]) + weightA * a[i] + weightB * b[i];
}

// Each of `width` pixels of d the average of a 2 x 2 block of the rows a and b (Channels bytes a
// pixel, no gaps), rounded as CombineColumns rounds; `sums` holds width x 2 x Channels values and
// `averaged` as many bytes.
template <int Channels>
void HalveRows(const std::uint8_t* a, const std::uint8_t* b, std::uint16_t* sums, std::uint8_t* averaged,
               std::uint8_t* d, int destStride, int width) {
    const std::size_t count = static_cast<std::size_t>(width) * 2 * Channels;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16) {
        const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + i),
                         _mm_add_epi16(_mm_unpacklo_epi8(va, zero), _mm_unpacklo_epi8(vb, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + i + 8),
                         _mm_add_epi16(_mm_unpackhi_epi8(va, zero), _mm_unpackhi_epi8(vb, zero)));
    }
#endif
    for (; i < count; ++i)
        sums[i] = static_cast<std::uint16_t>(a[i] + b[i]);
    // Every value with the same channel of the next pixel, averaged, eight at a time: the output
    // pixels' averages are the first Channels bytes of every 2 x Channels.
    const std::size_t last = count - Channels; // the values that have a next pixel
    i = 0;
#if defined(__SSE2__)
    const __m128i two = _mm_set1_epi16(2);
    for (; i + 8 <= last; i += 8) {
        const __m128i pairs =
            _mm_add_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + i)),
                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + i + Channels)));
        const __m128i rounded = _mm_srli_epi16(_mm_add_epi16(pairs, two), 2);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(averaged + i), _mm_packus_epi16(rounded, rounded));
    }
#endif
    for (; i < last; ++i)
        averaged[i] = static_cast<std::uint8_t>((sums[i] + sums[i + Channels] + 2) >> 2);
    const std::uint8_t* s = averaged;
    for (int x = 0; x < width; ++x, d += destStride, s += 2 * Channels) {
        // Packed pixels of three bytes take four at a time: the fourth is the next pixel's first,
        // written over next.
        if (Channels == 3 && destStride == 3 && x + 1 < width)
            std::memcpy(d, s, 4);
        else
            std::memcpy(d, s, Channels);
    }
}

// Each output pixel the average of `factor` neighbouring column sums (Factor 0: any factor,
// given at run time; a shrink by 2, the most common, gets a loop of its own).
template <int Channels, int Factor>
void CombineColumns(const int* column, std::uint8_t* d, int destStride, int width, int factor,
                    std::int64_t reciprocal) {
    if constexpr (Factor != 0)
        factor = Factor;
    for (int x = 0; x < width; ++x, d += destStride) {
        int sum[Channels] = {};
        for (int j = 0; j < factor; ++j, column += Channels)
            for (int c = 0; c < Channels; ++c)
                sum[c] += column[c];
        for (int c = 0; c < Channels; ++c)
            d[c] = static_cast<std::uint8_t>((sum[c] * reciprocal + (1 << 23)) >> 24);
    }
}

template <int Channels>
void CombineColumns(const int* column, std::uint8_t* d, int destStride, int width, int factor,
                    std::int64_t reciprocal) {
    if (factor == 2)
        CombineColumns<Channels, 2>(column, d, destStride, width, factor, reciprocal);
    else
        CombineColumns<Channels, 0>(column, d, destStride, width, factor, reciprocal);
}

// The taps of every output position along a row, laid out for the filter's inner loop: the
// weights in pairs (an odd count padded with a zero weight), all positions' pairs in one array.
struct RowTaps {
    std::vector<int> first;          // per position: its first source pixel
    std::vector<int> start;          // per position: its first pair; one more entry ends the last
    std::vector<std::int32_t> pairs; // two 16-bit weights a pair, the first in the low half
};

RowTaps PairTaps(const std::vector<Taps>& taps) {
    RowTaps row;
    row.first.reserve(taps.size());
    row.start.reserve(taps.size() + 1);
    for (const Taps& t : taps) {
        row.first.push_back(t.first);
        row.start.push_back(static_cast<int>(row.pairs.size()));
        for (std::size_t k = 0; k < t.weights.size(); k += 2) {
            const auto low = static_cast<std::uint16_t>(t.weights[k]);
            const auto high = static_cast<std::uint16_t>(k + 1 < t.weights.size() ? t.weights[k + 1] : 0);
            row.pairs.push_back(static_cast<std::int32_t>(static_cast<std::uint32_t>(low) |
                                                          static_cast<std::uint32_t>(high) << 16));
        }
    }
    row.start.push_back(static_cast<int>(row.pairs.size()));
    return row;
}

#if defined(__SSE2__)

// Four sums rounded to bytes, clamped to 0 ... 255, as the low four bytes.
inline std::uint32_t RoundFour(__m128i sums) {
    const __m128i rounded =
        _mm_srai_epi32(_mm_add_epi32(sums, _mm_set1_epi32(1 << (kWeightBits - 1))), kWeightBits);
    const __m128i words = _mm_packs_epi32(rounded, rounded);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
}

// Sums of filtered values rounded to bytes, `channels` a pixel, into four bytes a pixel. `acc`
// holds one value more than the row (read, not used, for the last pixel of three channels).
void RoundIntoPixels(const int* acc, int channels, std::uint8_t* pixels, std::size_t width) {
    if (channels == 1) {
        for (std::size_t x = 0; x < width; ++x)
            pixels[x * 4] = ClampedByte((acc[x] + (1 << (kWeightBits - 1))) >> kWeightBits);
        return;
    }
    for (std::size_t x = 0; x < width; ++x, acc += channels, pixels += 4) {
        const std::uint32_t four = RoundFour(_mm_loadu_si128(reinterpret_cast<const __m128i*>(acc)));
        std::memcpy(pixels, &four, 4);
    }
}

// Bytes a pixel of the row the filter along a row reads (see Neighbours).
constexpr std::size_t kResampledPixelBytes = 8;

// The row of four bytes a pixel, `width` pixels and the one more after them, as the filter along
// it reads it: for each pixel its bytes interleaved with the next pixel's (a0 b0 a1 b1 a2 b2 a3
// b3), so that a pair of taps takes both pixels in one load. `pixels` holds eight pixels more
// than `width`, zero, and `neighbours` room for width + 5 of its entries.
const std::uint8_t* Neighbours(const std::uint8_t* pixels, std::uint8_t* neighbours, std::size_t width) {
    for (std::size_t p = 0; p <= width; p += 4) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + p * 4));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + p * 4 + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(neighbours + p * 8), _mm_unpacklo_epi8(here, next));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(neighbours + p * 8 + 16), _mm_unpackhi_epi8(here, next));
    }
    return neighbours;
}

// The filter along a row laid out by Neighbours; the first Channels of each pixel are written.
// The row holds one pixel more than the source (read with a zero weight, never used).
template <int Channels>
void ResampleRow(const std::uint8_t* source, std::uint8_t* dest, int destStride, const RowTaps& taps) {
    const __m128i zero = _mm_setzero_si128();
    const std::size_t width = taps.first.size();
    for (std::size_t x = 0; x < width; ++x) {
        const std::uint8_t* s = source + static_cast<std::ptrdiff_t>(taps.first[x]) * kResampledPixelBytes;
        __m128i sums = zero;
        for (int pair = taps.start[x]; pair < taps.start[x + 1]; ++pair, s += 2 * kResampledPixelBytes) {
            // Two pixels as 16-bit channels, interleaved: a0 b0 a1 b1 a2 b2 a3 b3; each channel
            // times its pair of weights, summed.
            const __m128i interleaved =
                _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(s)), zero);
            sums = _mm_add_epi32(
                sums,
                _mm_madd_epi16(interleaved, _mm_set1_epi32(taps.pairs[static_cast<std::size_t>(pair)])));
        }
        const std::uint32_t four = RoundFour(sums);
        std::memcpy(dest + x * static_cast<std::size_t>(destStride), &four, Channels);
    }
}

#else

constexpr std::size_t kResampledPixelBytes = 4;

// The row of four bytes a pixel as the filter along it reads it: as it is.
const std::uint8_t* Neighbours(const std::uint8_t* pixels, std::uint8_t*, std::size_t) {
    return pixels;
}

void RoundIntoPixels(const int* acc, int channels, std::uint8_t* pixels, std::size_t width) {
    for (std::size_t x = 0; x < width; ++x, acc += channels, pixels += 4)
        for (int c = 0; c < channels; ++c)
            pixels[c] = ClampedByte((acc[c] + (1 << (kWeightBits - 1))) >> kWeightBits);
}

template <int Channels>
void ResampleRow(const std::uint8_t* source, std::uint8_t* dest, int destStride, const RowTaps& taps) {
    for (std::size_t x = 0; x < taps.first.size(); ++x) {
        int acc[4] = {};
        const std::uint8_t* s = source + static_cast<std::ptrdiff_t>(taps.first[x]) * 4;
        for (int pair = taps.start[x]; pair < taps.start[x + 1]; ++pair, s += 8) {
            const auto weights = static_cast<std::uint32_t>(taps.pairs[static_cast<std::size_t>(pair)]);
            const int low = static_cast<std::int16_t>(weights & 0xFFFF);
            const int high = static_cast<std::int16_t>(weights >> 16);
            for (int c = 0; c < 4; ++c)
                acc[c] += low * s[c] + high * s[4 + c];
        }
        std::uint8_t* d = dest + x * static_cast<std::size_t>(destStride);
        for (int c = 0; c < Channels; ++c)
            d[c] = ClampedByte((acc[c] + (1 << (kWeightBits - 1))) >> kWeightBits);
    }
}

#endif

} // namespace

std::int64_t PixelStore::CalculateMemory(int width, int height, int format) {
    const int channels = ChannelsOf(format);
    if (channels == 0)
        return -1;
    return static_cast<std::int64_t>(width) * height * channels;
}

std::shared_ptr<PixelStore> PixelStore::Create(int width, int height, int format, bool inFile) {
    const int channels = ChannelsOf(format);
    if (channels == 0 || width < 1 || height < 1)
        return nullptr;
    std::shared_ptr<PixelStore> store(new PixelStore());
    store->mStorage = inFile ? PixelStorage::InFile(width, height, channels)
                             : PixelStorage::InMemory(width, height, channels);
    store->mWidth = width;
    store->mHeight = height;
    store->mFormat = format;
    store->mChannels = channels;
    store->mStride = channels;
    return store;
}

bool PixelStore::IsMapping() const {
    return mStorage->IsMapping();
}

std::shared_ptr<PixelStore> PixelStore::ClipImage(int x, int y, int width, int height) const {
    if (width < 1 || height < 1 || x < 0 || y < 0 || x > mWidth - width || y > mHeight - height)
        return nullptr;
    std::shared_ptr<PixelStore> view(new PixelStore(*this));
    view->mParent = std::const_pointer_cast<PixelStore>(shared_from_this());
    view->mX = mX + x;
    view->mY = mY + y;
    view->mWidth = width;
    view->mHeight = height;
    return view;
}

std::shared_ptr<PixelStore> PixelStore::AlphaChannel() const {
    if (!HasAlpha())
        return nullptr;
    std::shared_ptr<PixelStore> view(new PixelStore(*this));
    view->mParent = std::const_pointer_cast<PixelStore>(shared_from_this());
    view->mFormat = ImageFormatGray;
    view->mChannels = 1;
    view->mOffset = mOffset + 3;
    return view;
}

std::uint8_t* PixelStore::PixelRow(int y) const {
    return mStorage->Row(mY + y) + static_cast<std::size_t>(mX) * mStride + mOffset;
}

const std::uint8_t* PixelStore::ReadRow(int y) const {
    return mStorage->ReadRow(mY + y) + static_cast<std::size_t>(mX) * mStride + mOffset;
}

void PixelStore::FillRect(std::uint8_t value) {
    FillRect(0, 0, mWidth, mHeight, value);
}

void PixelStore::FillRect(int x, int y, int width, int height, std::uint8_t value) {
    if (!ClipRect(mWidth, mHeight, x, y, width, height))
        return;
    if (!mParent && width == mWidth && height == mHeight) {
        // The whole of a store's own storage: a file-backed one only notes the value.
        mStorage->FillAll(value);
        return;
    }
    for (int row = y; row < y + height; ++row) {
        std::uint8_t* p = PixelRow(row) + static_cast<std::size_t>(x) * mStride;
        if (mChannels == mStride) {
            std::memset(p, value, static_cast<std::size_t>(width) * mStride);
            continue;
        }
        for (int i = 0; i < width; ++i, p += mStride)
            std::memset(p, value, static_cast<std::size_t>(mChannels));
    }
}

void PixelStore::FillRectApply(int x, int y, int width, int height, int red, int green, int blue,
                               int weight) {
    weight = std::clamp(weight, 0, 255);
    if (weight == 0 || !ClipRect(mWidth, mHeight, x, y, width, height))
        return;
    const int colour[3] = {red & 0xFF, green & 0xFF, blue & 0xFF};
    const int channels = std::min(mChannels, 3);
    if (weight == 255 && mChannels != 4 && !mParent && width == mWidth && height == mHeight) {
        // The whole of a store's own storage in one colour: a file-backed one only notes it.
        const std::uint8_t pixel[3] = {static_cast<std::uint8_t>(mChannels == 1 ? colour[2] : colour[0]),
                                       static_cast<std::uint8_t>(colour[1]),
                                       static_cast<std::uint8_t>(colour[2])};
        mStorage->FillAllPixels(pixel);
        return;
    }
    if (weight == 255 && mChannels == mStride) {
        // Opaque: one row of the colour, copied into every row.
        std::vector<std::uint8_t> pattern(static_cast<std::size_t>(width) * mStride);
        for (std::size_t i = 0; i < pattern.size(); i += static_cast<std::size_t>(mStride))
            for (int c = 0; c < channels; ++c)
                pattern[i + static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>(mChannels == 1 ? colour[2] : colour[c]);
        for (int row = y; row < y + height; ++row) {
            std::uint8_t* p = PixelRow(row) + static_cast<std::size_t>(x) * mStride;
            if (mChannels == 4) {
                for (std::size_t i = 0; i < pattern.size(); i += 4) // keep the transparency
                    pattern[i + 3] = p[i + 3];
            }
            std::memcpy(p, pattern.data(), pattern.size());
        }
        return;
    }
    for (int row = y; row < y + height; ++row) {
        std::uint8_t* p = PixelRow(row) + static_cast<std::size_t>(x) * mStride;
        for (int i = 0; i < width; ++i, p += mStride) {
            for (int c = 0; c < channels; ++c) {
                const int value = mChannels == 1 ? colour[2] : colour[c];
                p[c] = static_cast<std::uint8_t>((value * weight + p[c] * (255 - weight) + 127) / 255);
            }
        }
    }
}

void PixelStore::CompositeRect(int x, int y, int width, int height, std::uint32_t colour) {
    const int opacity = 255 - static_cast<int>(colour >> 24);
    if (!HasAlpha()) {
        FillRectApply(x, y, width, height, static_cast<int>(colour >> 16) & 0xFF,
                      static_cast<int>(colour >> 8) & 0xFF, static_cast<int>(colour) & 0xFF, opacity);
        return;
    }
    if (opacity == 0 || !ClipRect(mWidth, mHeight, x, y, width, height))
        return;
    const std::uint8_t source[3] = {static_cast<std::uint8_t>(colour >> 16),
                                    static_cast<std::uint8_t>(colour >> 8),
                                    static_cast<std::uint8_t>(colour)};
    for (int row = y; row < y + height; ++row) {
        std::uint8_t* p = PixelRow(row) + static_cast<std::size_t>(x) * mStride;
        for (int i = 0; i < width; ++i, p += mStride)
            Over(p, p + 3, source, opacity);
    }
}

void PixelStore::CopyPixels(const PixelStore& source, int destX, int destY, int width, int height,
                            int sourceX, int sourceY) {
    if (!ClipCopy(mWidth, mHeight, source.mWidth, source.mHeight, destX, destY, width, height, sourceX,
                  sourceY))
        return;
    const bool sameLayout =
        mChannels == source.mChannels && mStride == mChannels && source.mStride == mChannels;
    // Within one picture, copy downward moves bottom row first so no source row is overwritten
    // before it is read.
    const bool upward = mStorage == source.mStorage && mY + destY > source.mY + sourceY;
    for (int step = 0; step < height; ++step) {
        const int row = upward ? height - 1 - step : step;
        const std::uint8_t* s =
            source.ReadRow(sourceY + row) + static_cast<std::size_t>(sourceX) * source.mStride;
        std::uint8_t* d = PixelRow(destY + row) + static_cast<std::size_t>(destX) * mStride;
        if (sameLayout) {
            std::memmove(d, s, static_cast<std::size_t>(width) * mChannels);
            continue;
        }
        for (int i = 0; i < width; ++i, s += source.mStride, d += mStride) {
            if (mChannels == 1) {
                d[0] = source.mChannels == 1 ? s[0] : s[2];
            } else if (source.mChannels == 1) {
                d[0] = d[1] = d[2] = s[0];
            } else {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
                if (mChannels == 4 && source.mChannels == 4)
                    d[3] = s[3];
            }
        }
    }
}

void PixelStore::Composite(const PixelStore& source, int destX, int destY, int width, int height, int sourceX,
                           int sourceY) {
    if (!source.HasAlpha() || mChannels < 3) {
        CopyPixels(source, destX, destY, width, height, sourceX, sourceY);
        return;
    }
    if (!ClipCopy(mWidth, mHeight, source.mWidth, source.mHeight, destX, destY, width, height, sourceX,
                  sourceY))
        return;
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* s =
            source.ReadRow(sourceY + row) + static_cast<std::size_t>(sourceX) * source.mStride;
        std::uint8_t* d = PixelRow(destY + row) + static_cast<std::size_t>(destX) * mStride;
        for (int i = 0; i < width; ++i, s += source.mStride, d += mStride)
            Over(d, HasAlpha() ? d + 3 : nullptr, s, 255 - s[3]);
    }
}

void PixelStore::CompositeCoverage(int x, int y, int width, int height,
                                   const std::function<const std::uint8_t*(int row)>& coverage,
                                   const std::array<std::array<std::uint8_t, 3>, 256>& colours) {
    int sourceX = 0;
    int sourceY = 0;
    if (mChannels < 3 || !ClipCopy(mWidth, mHeight, width, height, x, y, width, height, sourceX, sourceY))
        return;
    const bool alpha = HasAlpha();
    // Over an opaque store the weights of Over depend on the opacity alone and always add up to
    // 255 x 255: worked out once per opacity, with that constant divisor, the same bytes come out.
    constexpr int kTotal = 255 * 255;
    struct Weights {
        int destWeight = 0;
        int source[3] = {0, 0, 0}; // the colour's share, the rounding included
    };
    std::array<Weights, 256> weights{};
    for (int a = 1; a < 255; ++a) {
        weights[static_cast<std::size_t>(a)].destWeight = 255 * (255 - a);
        for (int c = 0; c < 3; ++c)
            weights[static_cast<std::size_t>(a)].source[c] =
                colours[static_cast<std::size_t>(a)][static_cast<std::size_t>(c)] * a * 255 + kTotal / 2;
    }
    // Rows apart are pixels apart: side by side on the pool, unless the rows come from a mapped
    // file one thread at a time.
    ForRowBands(height, !IsMapping(), [&](int first, int last) {
        for (int row = first; row < last; ++row) {
            const std::uint8_t* a = coverage(sourceY + row) + sourceX;
            std::uint8_t* d = PixelRow(y + row) + static_cast<std::size_t>(x) * mStride;
            for (int i = 0; i < width; ++i, d += mStride) {
                const int opacity = a[i];
                if (opacity == 0)
                    continue;
                if (alpha || opacity == 255) {
                    Over(d, alpha ? d + 3 : nullptr, colours[static_cast<std::size_t>(opacity)].data(),
                         opacity);
                    continue;
                }
                const auto& w = weights[static_cast<std::size_t>(opacity)];
                for (int c = 0; c < 3; ++c)
                    d[c] = static_cast<std::uint8_t>((w.source[c] + d[c] * w.destWeight) / kTotal);
            }
        }
    });
}

namespace {

// The filter from a source of sourceWidth x sourceHeight pixels of the store's channels into the
// whole store. Each band of output rows asks `rowsForBand()` for its reader of the source's rows
// (the channels side by side), of which the last two read stay valid. Each output row is filtered
// down the columns of the whole source row, rounded to bytes as a picture would hold them, then
// along that one row: no intermediate picture. The row is laid out four bytes a pixel, so the
// filter along it works on whole pixels at a time.
template <typename RowsForBand>
void FilterInto(PixelStore& into, int sourceWidth, int sourceHeight, int filter, bool parallel,
                const RowsForBand& rowsForBand) {
    const int channels = into.Channels();
    const int stride = into.PixelStride();
    const auto vertical = MakeTaps(sourceHeight, into.Height(), filter);
    const auto horizontal = PairTaps(MakeTaps(sourceWidth, into.Width(), filter));
    const std::size_t values = static_cast<std::size_t>(sourceWidth) * channels;
    ForRowBands(into.Height(), parallel, [&](int first, int last) {
        auto rows = rowsForBand();
        std::vector<int> acc(values + 1);
        std::vector<std::uint8_t> filtered(static_cast<std::size_t>(sourceWidth + 8) * 4);
        std::vector<std::uint8_t> neighbours(static_cast<std::size_t>(sourceWidth + 5) *
                                             kResampledPixelBytes);
        for (int y = first; y < last; ++y) {
            const Taps& taps = vertical[static_cast<std::size_t>(y)];
            std::size_t k = 0;
            for (; k + 1 < taps.weights.size(); k += 2) {
                const std::uint8_t* a = rows(taps.first + static_cast<int>(k));
                const std::uint8_t* b = rows(taps.first + static_cast<int>(k) + 1);
                if (k == 0)
                    AccumulateTwoRows<true>(acc.data(), a, taps.weights[k], b, taps.weights[k + 1], values);
                else
                    AccumulateTwoRows<false>(acc.data(), a, taps.weights[k], b, taps.weights[k + 1], values);
            }
            for (; k < taps.weights.size(); ++k) {
                const std::uint8_t* row = rows(taps.first + static_cast<int>(k));
                if (k == 0)
                    StartRow(acc.data(), row, taps.weights[k], values);
                else
                    AccumulateRow(acc.data(), row, taps.weights[k], values);
            }
            RoundIntoPixels(acc.data(), channels, filtered.data(), static_cast<std::size_t>(sourceWidth));
            const std::uint8_t* row =
                Neighbours(filtered.data(), neighbours.data(), static_cast<std::size_t>(sourceWidth));
            std::uint8_t* d = into.PixelRow(y);
            if (channels == 3)
                ResampleRow<3>(row, d, stride, horizontal);
            else if (channels == 4)
                ResampleRow<4>(row, d, stride, horizontal);
            else
                ResampleRow<1>(row, d, stride, horizontal);
        }
    });
}

} // namespace

void PixelStore::Scale(const PixelStore& source, int filter) {
    if ((filter != ScaleTriangle && filter != ScaleCubic) || mChannels != source.mChannels) {
        ScaleFast(source);
        return;
    }
    // Large reductions first average whole blocks of pixels, so the filter runs over a
    // source at most twice its target size: the same look at a fraction of the cost.
    const int shrink = std::min(source.mWidth / mWidth, source.mHeight / mHeight);
    if (shrink >= 2) {
        const int width = source.mWidth / shrink, height = source.mHeight / shrink;
        auto shrunk =
            Create(width, height, FormatOfChannels(mChannels),
                   CalculateMemory(width, height, FormatOfChannels(mChannels)) > kIntermediateMemoryLimit);
        shrunk->BoxShrink(source, shrink);
        Scale(*shrunk, filter);
        return;
    }
    if (source.mStride == mChannels) {
        FilterInto(*this, source.mWidth, source.mHeight, filter, !source.IsMapping() && !IsMapping(),
                   [&source] { return [&source](int y) { return source.ReadRow(y); }; });
        return;
    }
    // A view of some channels of its storage: each row's channels gathered side by side, in two
    // buffers, since the filter holds two rows at once.
    FilterInto(*this, source.mWidth, source.mHeight, filter, !source.IsMapping() && !IsMapping(), [&source] {
        const std::size_t values = static_cast<std::size_t>(source.mWidth) * source.mChannels;
        return [&source, values, gathered = std::vector<std::uint8_t>(values * 2),
                next = std::size_t{0}](int y) mutable {
            const std::uint8_t* row = source.ReadRow(y);
            std::uint8_t* into = gathered.data() + next * values;
            next ^= 1;
            const auto channels = static_cast<std::size_t>(source.mChannels);
            for (std::size_t i = 0; i < values; ++i)
                into[i] = row[(i / channels) * static_cast<std::size_t>(source.mStride) + i % channels];
            return static_cast<const std::uint8_t*>(into);
        };
    });
}

bool PixelStore::ScaleFromColours(const std::function<const std::uint32_t*(int y)>& row, int width,
                                  int height, int filter) {
    if ((filter != ScaleTriangle && filter != ScaleCubic) || mChannels != 3 || width < 1 || height < 1 ||
        std::min(width / mWidth, height / mHeight) >= 2)
        return false;
    // Each band keeps the colours of the last rows it took: the rows of consecutive output rows'
    // filters overlap, so a row's colours are taken about once a band.
    const auto vertical = MakeTaps(height, mHeight, filter);
    std::size_t reach = 2;
    for (const auto& taps : vertical)
        reach = std::max(reach, taps.weights.size() + 1);
    const std::size_t values = static_cast<std::size_t>(width) * 3;
    FilterInto(*this, width, height, filter, !IsMapping(), [&] {
        return [&row, values, width, reach, kept = std::vector<int>(reach, -1),
                colours = std::vector<std::uint8_t>(reach * values)](int y) mutable {
            const std::size_t slot = static_cast<std::size_t>(y) % reach;
            std::uint8_t* d = colours.data() + slot * values;
            if (kept[slot] != y) {
                const std::uint32_t* s = row(y);
                for (int x = 0; x < width; ++x, d += 3) {
                    d[0] = static_cast<std::uint8_t>(s[x] >> 16);
                    d[1] = static_cast<std::uint8_t>(s[x] >> 8);
                    d[2] = static_cast<std::uint8_t>(s[x]);
                }
                kept[slot] = y;
            }
            return static_cast<const std::uint8_t*>(colours.data() + slot * values);
        };
    });
    return true;
}

void PixelStore::BoxShrink(const PixelStore& source, int factor) {
    const int channels = mChannels;
    const std::size_t values = static_cast<std::size_t>(source.mWidth) * channels;
    // Division by the block's area as a multiplication: exact for powers of two, within 1/100 of
    // a level otherwise.
    const int area = factor * factor;
    const std::int64_t reciprocal = ((std::int64_t{1} << 24) + area / 2) / area;
    const bool parallel = !source.IsMapping() && !IsMapping();
    if (factor == 2 && source.mStride == channels) {
        // The common halving: two rows summed in 16 bits and each pair of pixels of them averaged.
        ForRowBands(mHeight, parallel, [&](int first, int last) {
            std::vector<std::uint16_t> sums(static_cast<std::size_t>(mWidth) * 2 * channels);
            std::vector<std::uint8_t> averaged(sums.size());
            for (int y = first; y < last; ++y) {
                const std::uint8_t* a = source.ReadRow(y * 2);
                const std::uint8_t* b = source.ReadRow(y * 2 + 1);
                std::uint8_t* d = PixelRow(y);
                if (channels == 3)
                    HalveRows<3>(a, b, sums.data(), averaged.data(), d, mStride, mWidth);
                else if (channels == 4)
                    HalveRows<4>(a, b, sums.data(), averaged.data(), d, mStride, mWidth);
                else
                    HalveRows<1>(a, b, sums.data(), averaged.data(), d, mStride, mWidth);
            }
        });
        return;
    }
    ForRowBands(mHeight, parallel, [&](int first, int last) {
        std::vector<int> columns(values);
        std::vector<std::uint8_t> gathered(source.mStride == channels ? 0 : values);
        for (int y = first; y < last; ++y) {
            for (int k = 0; k < factor; ++k) {
                const std::uint8_t* row = source.ReadRow(y * factor + k);
                if (!gathered.empty()) {
                    for (std::size_t i = 0; i < values; ++i)
                        gathered[i] = row[(i / channels) * source.mStride + i % channels];
                    row = gathered.data();
                }
                if (k == 0)
                    StartRow(columns.data(), row, 1, values);
                else
                    AccumulateRow(columns.data(), row, 1, values);
            }
            std::uint8_t* d = PixelRow(y);
            if (channels == 3)
                CombineColumns<3>(columns.data(), d, mStride, mWidth, factor, reciprocal);
            else if (channels == 4)
                CombineColumns<4>(columns.data(), d, mStride, mWidth, factor, reciprocal);
            else
                CombineColumns<1>(columns.data(), d, mStride, mWidth, factor, reciprocal);
        }
    });
}

void PixelStore::ScaleFast(const PixelStore& source) {
    std::vector<int> columns(static_cast<std::size_t>(mWidth));
    for (int x = 0; x < mWidth; ++x)
        columns[static_cast<std::size_t>(x)] =
            static_cast<int>(static_cast<std::int64_t>(x) * source.mWidth / mWidth) * source.mStride;
    const int channels = std::min(mChannels, source.mChannels);
    for (int y = 0; y < mHeight; ++y) {
        const int sy = static_cast<int>(static_cast<std::int64_t>(y) * source.mHeight / mHeight);
        const std::uint8_t* s = source.ReadRow(sy);
        std::uint8_t* d = PixelRow(y);
        for (int x = 0; x < mWidth; ++x, d += mStride)
            std::memcpy(d, s + columns[static_cast<std::size_t>(x)], static_cast<std::size_t>(channels));
    }
}

void PixelStore::HMirror() {
    for (int y = 0; y < mHeight; ++y) {
        std::uint8_t* row = PixelRow(y);
        for (int left = 0, right = mWidth - 1; left < right; ++left, --right)
            std::swap_ranges(row + static_cast<std::size_t>(left) * mStride,
                             row + static_cast<std::size_t>(left) * mStride + mChannels,
                             row + static_cast<std::size_t>(right) * mStride);
    }
}

const std::uint8_t* PixelStore::RowRGB(int y, std::uint8_t* out) const {
    const std::uint8_t* s = ReadRow(y);
    if (mChannels == 3 && mStride == 3)
        return s;
    std::uint8_t* d = out;
    for (int x = 0; x < mWidth; ++x, s += mStride, d += 3) {
        if (mChannels == 1) {
            d[0] = d[1] = d[2] = s[0];
        } else {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
    }
    return out;
}

void PixelStore::RowRGBA(int y, std::uint8_t* out) const {
    const std::uint8_t* s = ReadRow(y);
    for (int x = 0; x < mWidth; ++x, s += mStride, out += 4) {
        if (mChannels == 1) {
            out[0] = out[1] = out[2] = s[0];
        } else {
            out[0] = s[0];
            out[1] = s[1];
            out[2] = s[2];
        }
        out[3] = mChannels == 4 ? static_cast<std::uint8_t>(255 - s[3]) : 255;
    }
}

std::uint32_t PixelStore::Pixel(int x, int y) const {
    const std::uint8_t* p = ReadRow(y) + static_cast<std::size_t>(x) * mStride;
    if (mChannels == 1)
        return (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[0]) << 8) | p[0];
    const std::uint32_t transparency = mChannels == 4 ? p[3] : 0;
    return (transparency << 24) | (static_cast<std::uint32_t>(p[0]) << 16) |
           (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
}

void PixelStore::SetPixel(int x, int y, std::uint32_t colour) {
    std::uint8_t* p = PixelRow(y) + static_cast<std::size_t>(x) * mStride;
    if (mChannels == 1) {
        p[0] = static_cast<std::uint8_t>(colour);
        return;
    }
    p[0] = static_cast<std::uint8_t>(colour >> 16);
    p[1] = static_cast<std::uint8_t>(colour >> 8);
    p[2] = static_cast<std::uint8_t>(colour);
    if (mChannels == 4)
        p[3] = static_cast<std::uint8_t>(colour >> 24);
}

} // namespace ImageHelper
