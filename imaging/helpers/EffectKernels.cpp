#include "imaging/helpers/EffectKernels.h"

#include "platform/Thread.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ImageHelper {

namespace {

std::uint8_t Clamp8(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

template <typename PixelFn> void ForEachColourPixel(PixelStore& store, const PixelFn& fn) {
    if (!store.HasBlue())
        return; // a gray store has no colours to change
    const int stride = store.PixelStride();
    for (int y = 0; y < store.Height(); ++y) {
        std::uint8_t* p = store.PixelRow(y);
        for (int x = 0; x < store.Width(); ++x, p += stride)
            fn(p);
        if ((y & 255) == 255)
            platform::YieldToNextThread();
    }
}

} // namespace

std::vector<float> GaussianWeights(int radius) {
    radius = std::max(radius, 0);
    std::vector<float> w(static_cast<std::size_t>(radius) + 1);
    if (radius == 0) {
        w[0] = 1;
        return w;
    }
    const double sigma = radius / 2.0;
    double sum = 0;
    for (int i = 0; i <= radius; ++i) {
        const double v = std::exp(-(i * i) / (2 * sigma * sigma));
        w[static_cast<std::size_t>(i)] = static_cast<float>(v);
        sum += i == 0 ? v : 2 * v;
    }
    for (auto& v : w)
        v = static_cast<float>(v / sum);
    return w;
}

std::vector<float> BoxBlurWeights(double boxRadius, int iterations) {
    // One box over [-r, r]: whole pixels weight 1, the partly covered end pixels their fraction.
    const int whole = static_cast<int>(std::floor(boxRadius));
    const double frac = boxRadius - whole;
    const int half = whole + (frac > 0 ? 1 : 0);
    std::vector<double> box(static_cast<std::size_t>(2 * half + 1), 1.0);
    if (frac > 0)
        box.front() = box.back() = frac;
    std::vector<double> kernel{1.0};
    for (int it = 0; it < std::max(iterations, 1); ++it) {
        std::vector<double> next(kernel.size() + box.size() - 1, 0.0);
        for (std::size_t i = 0; i < kernel.size(); ++i)
            for (std::size_t j = 0; j < box.size(); ++j)
                next[i + j] += kernel[i] * box[j];
        kernel.swap(next);
    }
    double sum = 0;
    for (double v : kernel)
        sum += v;
    const std::size_t centre = kernel.size() / 2;
    std::vector<float> w(centre + 1);
    for (std::size_t i = 0; i <= centre; ++i)
        w[i] = static_cast<float>(kernel[centre + i] / sum);
    return w;
}

void BlurStore(PixelStore& store, const std::vector<float>& weights) {
    const int radius = static_cast<int>(weights.size()) - 1;
    const int width = store.Width();
    const int height = store.Height();
    if (radius <= 0 || width <= 0 || height <= 0)
        return;
    const int channels = store.Channels();
    const int stride = store.PixelStride();
    const bool alpha = store.HasAlpha();
    const std::size_t rowFloats = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    const int ringRows = 2 * radius + 1;
    std::vector<float> ring(rowFloats * static_cast<std::size_t>(ringRows));
    std::vector<float> line(static_cast<std::size_t>(width + 2 * radius) *
                            static_cast<std::size_t>(channels));
    std::vector<float> out(rowFloats);

    // Horizontal pass of source row `sy` (read unmodified) into ring slot `slot`.
    auto horizontal = [&](int sy, int slot) {
        const std::uint8_t* s = store.ReadRow(sy);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = s + static_cast<std::size_t>(x) * stride;
            float* d = &line[static_cast<std::size_t>(x + radius) * channels];
            if (alpha) {
                const float opacity = (255 - p[3]) / 255.0f;
                d[0] = p[0] * opacity;
                d[1] = p[1] * opacity;
                d[2] = p[2] * opacity;
                d[3] = opacity;
            } else {
                for (int c = 0; c < channels; ++c)
                    d[c] = p[c];
            }
        }
        for (int x = 0; x < radius; ++x)
            for (int c = 0; c < channels; ++c) {
                line[static_cast<std::size_t>(x) * channels + c] =
                    line[static_cast<std::size_t>(radius) * channels + c];
                line[static_cast<std::size_t>(width + radius + x) * channels + c] =
                    line[static_cast<std::size_t>(width + radius - 1) * channels + c];
            }
        float* d = &ring[rowFloats * static_cast<std::size_t>(slot)];
        for (int x = 0; x < width; ++x) {
            const float* centre = &line[static_cast<std::size_t>(x + radius) * channels];
            for (int c = 0; c < channels; ++c) {
                float sum = centre[c] * weights[0];
                for (int i = 1; i <= radius; ++i)
                    sum += (centre[c - i * channels] + centre[c + i * channels]) *
                           weights[static_cast<std::size_t>(i)];
                d[static_cast<std::size_t>(x) * channels + c] = sum;
            }
        }
    };
    auto slotOf = [&](int virtualRow) { return ((virtualRow % ringRows) + ringRows) % ringRows; };

    // Virtual rows above and below the picture repeat the edge rows.
    for (int v = -radius; v < radius; ++v)
        horizontal(std::clamp(v, 0, height - 1), slotOf(v));
    for (int y = 0; y < height; ++y) {
        // Row y + radius is read before row y is written; rows above y were read long before.
        horizontal(std::clamp(y + radius, 0, height - 1), slotOf(y + radius));
        std::fill(out.begin(), out.end(), 0.0f);
        for (int i = -radius; i <= radius; ++i) {
            const float w = weights[static_cast<std::size_t>(std::abs(i))];
            const float* r = &ring[rowFloats * static_cast<std::size_t>(slotOf(y + i))];
            for (std::size_t k = 0; k < rowFloats; ++k)
                out[k] += r[k] * w;
        }
        std::uint8_t* d = store.PixelRow(y);
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = d + static_cast<std::size_t>(x) * stride;
            const float* o = &out[static_cast<std::size_t>(x) * channels];
            if (alpha) {
                const float opacity = o[3];
                if (opacity <= 1e-6f) {
                    p[3] = 255;
                    continue;
                }
                p[0] = Clamp8(o[0] / opacity);
                p[1] = Clamp8(o[1] / opacity);
                p[2] = Clamp8(o[2] / opacity);
                p[3] = Clamp8(255.0 - opacity * 255.0);
            } else {
                for (int c = 0; c < channels; ++c)
                    p[c] = Clamp8(o[c]);
            }
        }
        if ((y & 255) == 255)
            platform::YieldToNextThread();
    }
}

void ApplyContrast(PixelStore& store, int value) {
    const double factor = std::pow((100.0 + std::clamp(value, -100, 100)) / 100.0, 2.0);
    std::uint8_t table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = Clamp8((i - 128) * factor + 128);
    ForEachColourPixel(store, [&](std::uint8_t* p) {
        p[0] = table[p[0]];
        p[1] = table[p[1]];
        p[2] = table[p[2]];
    });
}

void ApplyGrayscale(PixelStore& store, int grayscaleType) {
    ForEachColourPixel(store, [&](std::uint8_t* p) {
        const int r = p[0], g = p[1], b = p[2];
        std::uint8_t v;
        switch (grayscaleType) {
        case 0:
            v = Clamp8((r + g + b) / 3.0);
            break;
        case 2:
            v = Clamp8(0.2126 * r + 0.7152 * g + 0.0722 * b);
            break;
        case 3:
            v = Clamp8((std::max({r, g, b}) + std::min({r, g, b})) / 2.0);
            break;
        default:
            v = Clamp8(0.299 * r + 0.587 * g + 0.114 * b);
            break;
        }
        p[0] = p[1] = p[2] = v;
    });
}

void ApplySepia(PixelStore& store, int value) {
    ForEachColourPixel(store, [&](std::uint8_t* p) {
        const double g = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        p[0] = Clamp8(g + 2.0 * value);
        p[1] = Clamp8(g + value);
        p[2] = Clamp8(g - value);
    });
}

void RotateInto(const PixelStore& source, PixelStore& dest, double degrees, std::uint32_t background) {
    const double radians = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    const int sw = source.Width(), sh = source.Height();
    const double scx = sw / 2.0, scy = sh / 2.0;
    const double dcx = dest.Width() / 2.0, dcy = dest.Height() / 2.0;
    const int dstride = dest.PixelStride();
    const bool destAlpha = dest.HasAlpha();
    const bool destGray = dest.HasGray();
    const std::uint8_t bg[4] = {
        static_cast<std::uint8_t>(background >> 16), static_cast<std::uint8_t>(background >> 8),
        static_cast<std::uint8_t>(background), static_cast<std::uint8_t>(background >> 24)};
    constexpr double kEdge = 1e-7;
    std::vector<std::uint8_t> rowA(static_cast<std::size_t>(sw) * 4), rowB(rowA.size());
    // The source rows a destination row needs change along a slanted line; rows are fetched as
    // RGBA copies, two at a time, so file-backed sources stay within their block budget.
    int cachedA = -1, cachedB = -1;
    auto fetch = [&](int y, std::vector<std::uint8_t>& buf, int& cached) {
        if (cached != y) {
            source.RowRGBA(y, buf.data());
            cached = y;
        }
    };
    std::vector<std::uint8_t> rgbaRows(static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh) * 4);
    const bool whole = rgbaRows.size() <= (64u << 20);
    if (whole)
        for (int y = 0; y < sh; ++y)
            source.RowRGBA(y, &rgbaRows[static_cast<std::size_t>(y) * sw * 4]);
    else
        rgbaRows.clear();
    auto pixelAt = [&](int x, int y) -> const std::uint8_t* {
        if (whole)
            return &rgbaRows[(static_cast<std::size_t>(y) * sw + x) * 4];
        if (cachedA == y)
            return &rowA[static_cast<std::size_t>(x) * 4];
        if (cachedB == y)
            return &rowB[static_cast<std::size_t>(x) * 4];
        if (cachedA < cachedB) {
            fetch(y, rowA, cachedA);
            return &rowA[static_cast<std::size_t>(x) * 4];
        }
        fetch(y, rowB, cachedB);
        return &rowB[static_cast<std::size_t>(x) * 4];
    };
    for (int y = 0; y < dest.Height(); ++y) {
        std::uint8_t* d = dest.PixelRow(y);
        const double dy = y + 0.5 - dcy;
        for (int x = 0; x < dest.Width(); ++x, d += dstride) {
            const double dx = x + 0.5 - dcx;
            // The inverse turn: where this pixel's centre came from.
            const double sx = c * dx + s * dy + scx;
            const double sy = -s * dx + c * dy + scy;
            double rgba[4];
            if (sx < -kEdge || sy < -kEdge || sx > sw + kEdge || sy > sh + kEdge) {
                rgba[0] = bg[0];
                rgba[1] = bg[1];
                rgba[2] = bg[2];
                rgba[3] = 255 - bg[3];
            } else {
                const double fx = std::clamp(sx - 0.5, 0.0, sw - 1.0);
                const double fy = std::clamp(sy - 0.5, 0.0, sh - 1.0);
                const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
                const int x1 = std::min(x0 + 1, sw - 1), y1 = std::min(y0 + 1, sh - 1);
                const double ax = fx - x0, ay = fy - y0;
                double top[4], bottom[4];
                const std::uint8_t* p00 = pixelAt(x0, y0);
                const std::uint8_t* p01 = pixelAt(x1, y0);
                for (int k = 0; k < 4; ++k)
                    top[k] = p00[k] + (p01[k] - p00[k]) * ax;
                const std::uint8_t* p10 = pixelAt(x0, y1);
                const std::uint8_t* p11 = pixelAt(x1, y1);
                for (int k = 0; k < 4; ++k)
                    bottom[k] = p10[k] + (p11[k] - p10[k]) * ax;
                for (int k = 0; k < 4; ++k)
                    rgba[k] = top[k] + (bottom[k] - top[k]) * ay;
            }
            if (destGray) {
                d[0] = Clamp8(rgba[2]);
                continue;
            }
            d[0] = Clamp8(rgba[0]);
            d[1] = Clamp8(rgba[1]);
            d[2] = Clamp8(rgba[2]);
            if (destAlpha)
                d[3] = Clamp8(255 - rgba[3]);
        }
    }
}

} // namespace ImageHelper
