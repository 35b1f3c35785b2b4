#include "imaging/helpers/LargePictureObject.h"

#include "core/drawing/RenderSettings.h"
#include "core/types/FException.h"
#include "imaging/helpers/RowBands.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace ImageHelper {

namespace {

// One axis of a draw: the destination interval and the source interval mapped onto it.
struct Span {
    int dest = 0;
    int destLength = 0;
    int source = 0;
    int sourceLength = 0;
};

// Cuts the source interval to [0, sourceLimit) and the destination to [0, destLimit), taking off
// the matching part of the other side in proportion to the scale. False when nothing is left.
bool CutSpan(Span& span, int destLimit, int sourceLimit) {
    if (span.destLength <= 0 || span.sourceLength <= 0)
        return false;
    const double scale = static_cast<double>(span.sourceLength) / span.destLength;
    double d0 = span.dest, d1 = static_cast<double>(span.dest) + span.destLength;
    double s0 = span.source, s1 = static_cast<double>(span.source) + span.sourceLength;
    if (s0 < 0) {
        d0 -= s0 / scale;
        s0 = 0;
    }
    if (s1 > sourceLimit) {
        d1 -= (s1 - sourceLimit) / scale;
        s1 = sourceLimit;
    }
    if (d0 < 0) {
        s0 -= d0 * scale;
        d0 = 0;
    }
    if (d1 > destLimit) {
        s1 -= (d1 - destLimit) * scale;
        d1 = destLimit;
    }
    const auto whole = [](double v) { return std::clamp(v, -1e9, 1e9); };
    span.dest = static_cast<int>(std::lround(whole(d0)));
    span.destLength = static_cast<int>(std::lround(whole(d1))) - span.dest;
    // The source keeps every pixel that shows, even in part: a picture enlarged far beyond the
    // page still fills it from the one pixel that lands there.
    span.source = static_cast<int>(std::floor(whole(s0) + 1e-9));
    span.sourceLength = std::min(static_cast<int>(std::ceil(whole(s1) - 1e-9)), sourceLimit) - span.source;
    return span.destLength > 0 && span.sourceLength > 0;
}

// The rectangles of a draw with their -1 defaults resolved against the source, cut to the
// destination's and the source's edges; nothing when nothing shows.
std::optional<std::pair<Span, Span>> CutRects(const PictureRects& rects, int destWidth, int destHeight,
                                              int sourceWidth, int sourceHeight) {
    const auto r = ResolvePictureRects(rects, sourceWidth, sourceHeight);
    Span across{r.destX, r.destWidth, r.sourceX, r.sourceWidth};
    Span down{r.destY, r.destHeight, r.sourceY, r.sourceHeight};
    if (!CutSpan(across, destWidth, sourceWidth) || !CutSpan(down, destHeight, sourceHeight))
        return std::nullopt;
    return std::pair{across, down};
}

// The whole source resampled into `into` (of the same channels): fast while a drop zone corner
// is dragged, else filtered, cubic for full-resolution renders.
void ResampleInto(PixelStore& into, const PixelStore& source) {
    // A drop zone's corner drag switches the quick scaler on for the screen; an export rendered
    // meanwhile (full resolution) still gets the full-quality filter.
    if (RenderSettings::UseFastScaling() && !RenderSettings::UseFullResolutionImages()) {
        into.ScaleFast(source);
        return;
    }
    into.Scale(source, RenderSettings::UseFullResolutionImages() ? ScaleCubic : ScaleTriangle);
}

// The source resampled to width x height.
std::shared_ptr<PixelStore> Resampled(const PixelStore& source, int width, int height) {
    const int format = source.HasGray() ? ImageFormatGray : source.ImageFormat();
    auto result = LargePictureObject::CreateMBSPicture(width, height, format);
    ResampleInto(*result, source);
    return result;
}

std::uint8_t Unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

// A platform picture with the store's pixels; with alpha when the store has it. Every pixel is
// written here, so an opaque picture is not filled white first, and the rows go side by side on
// the pool unless the store is a mapped file, whose rows are fetched one thread at a time.
std::shared_ptr<platform::Picture> PictureOfPixels(const PixelStore& pixels) {
    const int width = pixels.Width();
    const int channels = pixels.Channels();
    const int stride = pixels.PixelStride();
    auto picture = pixels.HasAlpha() ? platform::Picture::Create(width, pixels.Height())
                                     : platform::Picture::CreateUnfilled(width, pixels.Height());
    // The row addresses are taken on this thread: the platform picture is not asked from several.
    std::vector<std::uint32_t*> rows(static_cast<std::size_t>(pixels.Height()));
    for (int y = 0; y < pixels.Height(); ++y)
        rows[static_cast<std::size_t>(y)] = picture->Row(y);
    ForRowBands(pixels.Height(), !pixels.IsMapping(), [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            const std::uint8_t* p = pixels.ReadRow(y);
            std::uint32_t* row = rows[static_cast<std::size_t>(y)];
            if (channels == 1) {
                for (int x = 0; x < width; ++x, p += stride)
                    row[x] = 0xFF000000u | (std::uint32_t{p[0]} * 0x010101u);
            } else if (channels == 3) {
                for (int x = 0; x < width; ++x, p += stride)
                    row[x] = 0xFF000000u | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
            } else {
                for (int x = 0; x < width; ++x, p += stride) {
                    const std::uint32_t a = 255u - p[3];
                    const auto premultiply = [a](std::uint32_t c) { return (c * a + 127) / 255; };
                    row[x] =
                        (a << 24) | (premultiply(p[0]) << 16) | (premultiply(p[1]) << 8) | premultiply(p[2]);
                }
            }
        }
    });
    return picture;
}

// A new large picture's state: the platform's defaults, but for a pen of 0, which draws no lines.
GraphicsState StartState() {
    GraphicsState state;
    state.penSize = 0;
    return state;
}

} // namespace

std::shared_ptr<PixelStore> PixelsOfPicture(const platform::Picture& picture, int x, int y, int width,
                                            int height) {
    const platform::Rect whole{0, 0, picture.Width(), picture.Height()};
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + width, whole.Width), bottom = std::min(y + height, whole.Height);
    if (right <= left || bottom <= top)
        throw FException("The picture has no pixels in the rectangle (" + std::to_string(x) + ", " +
                         std::to_string(y) + ", " + std::to_string(width) + ", " + std::to_string(height) +
                         ")");
    const auto mask = picture.Mask();
    const bool alphaChannel = picture.HasAlphaChannel();
    const bool alpha = alphaChannel || mask != nullptr;
    auto pixels = LargePictureObject::CreateMBSPicture(right - left, bottom - top,
                                                       alpha ? ImageFormatRGBA : ImageFormatRGB);
    const int stride = pixels->PixelStride();
    ForRowBands(bottom - top, !pixels->IsMapping(), [&](int firstRow, int lastRow) {
        for (int row = top + firstRow; row < top + lastRow; ++row) {
            const std::uint32_t* source = picture.Row(row);
            std::uint8_t* d = pixels->PixelRow(row - top);
            if (!alpha) {
                // Opaque pixels are their colours: three bytes each, no stride to follow.
                for (int column = left; column < right; ++column, d += 3) {
                    const std::uint32_t argb = source[column];
                    d[0] = static_cast<std::uint8_t>(argb >> 16);
                    d[1] = static_cast<std::uint8_t>(argb >> 8);
                    d[2] = static_cast<std::uint8_t>(argb);
                }
                continue;
            }
            const std::uint32_t* maskRow = mask ? std::as_const(*mask).Row(row) : nullptr;
            for (int column = left; column < right; ++column, d += stride) {
                const std::uint32_t argb = source[column];
                const std::uint32_t a = alphaChannel ? argb >> 24 : 255;
                if (a == 255) {
                    d[0] = static_cast<std::uint8_t>(argb >> 16);
                    d[1] = static_cast<std::uint8_t>(argb >> 8);
                    d[2] = static_cast<std::uint8_t>(argb);
                } else if (a == 0) {
                    d[0] = d[1] = d[2] = 0;
                } else {
                    d[0] = Unpremultiply((argb >> 16) & 0xFF, a);
                    d[1] = Unpremultiply((argb >> 8) & 0xFF, a);
                    d[2] = Unpremultiply(argb & 0xFF, a);
                }
                if (maskRow) {
                    const std::uint32_t m = maskRow[column];
                    d[3] =
                        static_cast<std::uint8_t>((((m >> 16) & 0xFF) + ((m >> 8) & 0xFF) + (m & 0xFF)) / 3);
                } else {
                    d[3] = static_cast<std::uint8_t>(255 - a);
                }
            }
        }
    });
    return pixels;
}

LargePictureObject::LargePictureObject(int width, int height, int format)
    : GraphicsForwardingContext(StartState()), mPixels(CreateMBSPicture(width, height, format)) {
    mPixels->FillRect(255);
}

LargePictureObject::LargePictureObject(const platform::Picture& picture)
    : GraphicsForwardingContext(StartState()) {
    auto pixels = PixelsOfPicture(picture, 0, 0, picture.Width(), picture.Height());
    if (pixels->HasAlpha()) {
        mPixels = CreateMBSPicture(pixels->Width(), pixels->Height(), ImageFormatRGB);
        mPixels->CopyPixels(*pixels, 0, 0, pixels->Width(), pixels->Height(), 0, 0);
    } else {
        mPixels = std::move(pixels);
    }
}

LargePictureObject::LargePictureObject(std::shared_ptr<PixelStore> pixels)
    : GraphicsForwardingContext(StartState()), mPixels(std::move(pixels)) {
    if (!mPixels)
        throw FException("A large picture needs pixels");
}

LargePictureObject::LargePictureObject(const std::shared_ptr<PixelStore>& pixels, int x, int y, int width,
                                       int height)
    : GraphicsForwardingContext(StartState()) {
    if (!pixels)
        throw FException("A large picture needs pixels");
    if (x == 0 && y == 0 && width == pixels->Width() && height == pixels->Height()) {
        mPixels = pixels;
        return;
    }
    mPixels = pixels->ClipImage(x, y, width, height);
    if (!mPixels)
        throw FException(kInvalidClip);
}

std::shared_ptr<PixelStore> LargePictureObject::CreateMBSPicture(int width, int height, int format) {
    const std::int64_t need = PixelStore::CalculateMemory(width, height, format);
    const bool inMemory = need <= kMemoryLimit;
    auto pixels = PixelStore::Create(width, height, format, !inMemory);
    if (!pixels)
        throw FException(kInvalidImage);
    return pixels;
}

std::shared_ptr<LargePictureObject> LargePictureObject::GetChunk(int column, int row) const {
    const int x = column * kChunkWidth, y = row * kChunkHeight;
    return std::make_shared<LargePictureObject>(mPixels, x, y, std::min(Width() - x, kChunkWidth),
                                                std::min(Height() - y, kChunkHeight));
}

std::shared_ptr<platform::Picture> LargePictureObject::GetHostPicture() const {
    return PictureOfPixels(*mPixels);
}

std::shared_ptr<platform::Picture> LargePictureObject::Preview() const {
    if (Width() < kPreviewLimit || Height() < kPreviewLimit)
        return GetHostPicture();
    return nullptr;
}

std::shared_ptr<platform::Picture> LargePictureObject::TextPic() const {
    if (!mTextPic)
        mTextPic = platform::Picture::Create(1, 1);
    return mTextPic;
}

void LargePictureObject::SetTextPic(std::shared_ptr<platform::Picture> picture) {
    mTextPic = std::move(picture);
    GraphicsState state = State();
    state.LoadTextFrom(TextGraphics());
    SetState(std::move(state));
}

void LargePictureObject::OnStateChanging(GraphicsState& next) {
    if (next.transparency != 0)
        throw FException(kNoTransparency);
    next.ApplyTextTo(TextGraphics());
    next.LoadTextFrom(TextGraphics());
}

void LargePictureObject::FillRectApply(int x, int y, int w, int h) {
    const platform::Colour colour = MappedColour(ForeColor());
    mPixels->FillRectApply(x, y, w, h, platform::Red(colour), platform::Green(colour), platform::Blue(colour),
                           255 - platform::Transparency(colour));
}

void LargePictureObject::FillRect(int x, int y, int w, int h) {
    mPixels->CompositeRect(x, y, w, h, MappedColour(ForeColor()));
}

void LargePictureObject::DrawLine(int x1, int y1, int x2, int y2) {
    const int pen = PenSize();
    if (pen <= 0)
        return;
    const int half = pen / 2;
    if (x1 == x2) {
        FillRect(x1 - half, std::min(y1, y2), pen, std::abs(y2 - y1) + 1);
        return;
    }
    if (y1 == y2) {
        FillRect(std::min(x1, x2), y1 - half, std::abs(x2 - x1) + 1, pen);
        return;
    }
    // A slanted line: the pen's square swept along the line's pixels. The swept shape is convex,
    // so every row it touches is one run, and each run is filled once: a translucent colour does
    // not darken where the squares overlap.
    if (y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int top = y1 - half;
    std::vector<std::pair<int, int>> runs(static_cast<std::size_t>(y2 - y1 + pen),
                                          {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()});
    const int dx = std::abs(x2 - x1), dy = y2 - y1, stepX = x1 < x2 ? 1 : -1;
    int error = dx - dy, x = x1, y = y1;
    while (true) {
        for (int row = y - half; row < y - half + pen; ++row) {
            auto& run = runs[static_cast<std::size_t>(row - top)];
            run.first = std::min(run.first, x - half);
            run.second = std::max(run.second, x - half + pen - 1);
        }
        if (x == x2 && y == y2)
            break;
        const int twice = 2 * error;
        if (twice > -dy) {
            error -= dy;
            x += stepX;
        }
        if (twice < dx) {
            error += dx;
            ++y;
        }
    }
    for (std::size_t i = 0; i < runs.size(); ++i)
        FillRect(runs[i].first, top + static_cast<int>(i), runs[i].second - runs[i].first + 1, 1);
}

std::shared_ptr<IGraphicsContext> LargePictureObject::Clip(int x, int y, int w, int h) {
    auto clip = std::make_shared<LargePictureObject>(mPixels, x, y, w, h);
    clip->SetColourMapping(ColourMapping());
    return clip;
}

bool LargePictureObject::DrawCoverage(int x, int y, int width, int height,
                                      const std::function<const std::uint8_t*(int row)>& coverage,
                                      platform::Colour colour) {
    if (mPixels->Channels() < 3)
        return false;
    // Each opacity's colour as a picture premultiplied by it gives it back (PixelsOfPicture).
    const std::uint32_t channels[3] = {(colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF};
    std::array<std::array<std::uint8_t, 3>, 256> colours{};
    for (std::uint32_t a = 1; a < 256; ++a)
        for (int c = 0; c < 3; ++c) {
            const std::uint32_t premultiplied = (channels[c] * a + 127) / 255;
            colours[a][static_cast<std::size_t>(c)] =
                a == 255 ? static_cast<std::uint8_t>(premultiplied) : Unpremultiply(premultiplied, a);
        }
    mPixels->CompositeCoverage(x, y, width, height, coverage, colours);
    return true;
}

void LargePictureObject::SetTransparency(double) {
    throw FException(kNoTransparency);
}

void LargePictureObject::DrawPicture(const LargePictureSource& source, int destX, int destY, int destWidth,
                                     int destHeight, int sourceX, int sourceY, int sourceWidth,
                                     int sourceHeight) {
    const auto* large = dynamic_cast<const LargePictureObject*>(&source);
    if (!large)
        throw FException("A large picture can only draw large pictures of its own kind");
    DrawPixels(*large->mPixels, destX, destY, destWidth, destHeight, sourceX, sourceY, sourceWidth,
               sourceHeight);
}

void LargePictureObject::DrawPicture(const platform::Picture& picture, int destX, int destY, int destWidth,
                                     int destHeight, int sourceX, int sourceY, int sourceWidth,
                                     int sourceHeight) {
    const auto cut =
        CutRects({destX, destY, destWidth, destHeight, sourceX, sourceY, sourceWidth, sourceHeight}, Width(),
                 Height(), picture.Width(), picture.Height());
    if (!cut)
        return;
    // Named references rather than a structured binding: the row loop below captures them, which
    // not every compiler we build with allows for bindings.
    const auto& across = cut->first;
    const auto& down = cut->second;
    if (!picture.HasAlphaChannel() && !picture.Mask() && mPixels->Channels() >= 3 &&
        across.sourceLength == across.destLength && down.sourceLength == down.destLength) {
        // An opaque picture drawn at its size: its colours go straight into place.
        const int stride = mPixels->PixelStride();
        const bool alpha = mPixels->HasAlpha();
        ForRowBands(down.destLength, !mPixels->IsMapping(), [&](int first, int last) {
            for (int row = first; row < last; ++row) {
                const std::uint32_t* s = picture.Row(down.source + row) + across.source;
                std::uint8_t* d =
                    mPixels->PixelRow(down.dest + row) + static_cast<std::size_t>(across.dest) * stride;
                for (int x = 0; x < across.destLength; ++x, d += stride) {
                    const std::uint32_t argb = s[x];
                    d[0] = static_cast<std::uint8_t>(argb >> 16);
                    d[1] = static_cast<std::uint8_t>(argb >> 8);
                    d[2] = static_cast<std::uint8_t>(argb);
                    if (alpha)
                        d[3] = 0;
                }
            }
        });
        return;
    }
    if (!picture.HasAlphaChannel() && !picture.Mask() && !mPixels->HasAlpha() &&
        (across.sourceLength != across.destLength || down.sourceLength != down.destLength) &&
        !(RenderSettings::UseFastScaling() && !RenderSettings::UseFullResolutionImages())) {
        // An opaque photograph resampled onto the page (an export's, at full resolution) is read
        // from its own rows: a copy of its colours as large as the photograph is never held
        // beside it and the page.
        const auto place = mPixels->ClipImage(across.dest, down.dest, across.destLength, down.destLength);
        if (!place)
            throw FException(kInvalidClip);
        if (place->ScaleFromColours([&](int y) { return picture.Row(down.source + y) + across.source; },
                                    across.sourceLength, down.sourceLength,
                                    RenderSettings::UseFullResolutionImages() ? ScaleCubic : ScaleTriangle))
            return;
    }
    // Only the part of the picture that lands here is converted.
    auto pixels =
        PixelsOfPicture(picture, across.source, down.source, across.sourceLength, down.sourceLength);
    DrawPixels(*pixels, across.dest, down.dest, across.destLength, down.destLength, 0, 0, across.sourceLength,
               down.sourceLength);
}

PictureFitter LargePictureObject::Fitter() const {
    if (mPixels->HasAlpha() || mPixels->Channels() != 3)
        return nullptr;
    // The same kind of picture receives the same draw: its pixels are those this one would get.
    return [](const platform::Picture& picture, const platform::Rect& source, platform::Size size,
              platform::Size bound) -> std::shared_ptr<LargePictureSource> {
        const int width = std::min(size.Width, bound.Width);
        const int height = std::min(size.Height, bound.Height);
        if (width < 1 || height < 1)
            return nullptr;
        // A source inside the photograph lands on every pixel of the fitted picture, which is then
        // not filled white first: on a worker whose neighbours still read, that fill of fresh
        // memory can cost more than the resample spread over the idle ones.
        const bool covered = source.Left >= 0 && source.Top >= 0 && source.Width > 0 && source.Height > 0 &&
                             source.Right() <= picture.Width() && source.Bottom() <= picture.Height();
        auto fitted =
            covered ? std::make_shared<LargePictureObject>(CreateMBSPicture(width, height, ImageFormatRGB))
                    : std::make_shared<LargePictureObject>(width, height, ImageFormatRGB);
        fitted->DrawPicture(picture, 0, 0, size.Width, size.Height, source.Left, source.Top, source.Width,
                            source.Height);
        return fitted;
    };
}

void LargePictureObject::DrawPixels(const PixelStore& source, int destX, int destY, int destWidth,
                                    int destHeight, int sourceX, int sourceY, int sourceWidth,
                                    int sourceHeight) {
    const auto cut =
        CutRects({destX, destY, destWidth, destHeight, sourceX, sourceY, sourceWidth, sourceHeight}, Width(),
                 Height(), source.Width(), source.Height());
    if (!cut)
        return;
    const auto& [across, down] = *cut;
    auto region = source.ClipImage(across.source, down.source, across.sourceLength, down.sourceLength);
    if (!region)
        throw FException(kInvalidClip);
    if (across.sourceLength != across.destLength || down.sourceLength != down.destLength) {
        if (!region->HasAlpha() && region->Channels() == mPixels->Channels() &&
            !region->SharesPixelsWith(*mPixels)) {
            // Resampled straight into its place here: no picture in between, nothing copied.
            const auto place = mPixels->ClipImage(across.dest, down.dest, across.destLength, down.destLength);
            if (!place)
                throw FException(kInvalidClip);
            ResampleInto(*place, *region);
            return;
        }
        region = Resampled(*region, across.destLength, down.destLength);
    }
    if (region->HasAlpha()) {
        mPixels->Composite(*region, across.dest, down.dest, across.destLength, down.destLength, 0, 0);
        return;
    }
    mPixels->CopyPixels(*region, across.dest, down.dest, across.destLength, down.destLength, 0, 0);
    if (HasAlphaChannel())
        mPixels->AlphaChannel()->FillRect(across.dest, down.dest, across.destLength, down.destLength, 0);
}

void LargePictureObject::DrawInto(IGraphicsContext& g, int destX, int destY, int destWidth, int destHeight,
                                  int sourceX, int sourceY, int sourceWidth, int sourceHeight) const {
    // Only what lands inside g is resampled and handed over.
    const auto cut =
        CutRects({destX, destY, destWidth, destHeight, sourceX, sourceY, sourceWidth, sourceHeight},
                 g.Width(), g.Height(), Width(), Height());
    if (!cut)
        return;
    const auto& [across, down] = *cut;
    auto region = mPixels->ClipImage(across.source, down.source, across.sourceLength, down.sourceLength);
    if (!region)
        throw FException(kInvalidClip);
    if (across.sourceLength != across.destLength || down.sourceLength != down.destLength)
        region = Resampled(*region, across.destLength, down.destLength);
    const LargePictureObject drawn(region);
    for (int column = 0; column < drawn.ChunksWide(); ++column) {
        for (int row = 0; row < drawn.ChunksHigh(); ++row) {
            const auto picture = drawn.GetChunk(column, row)->GetHostPicture();
            g.DrawPicture(*picture, across.dest + column * kChunkWidth, down.dest + row * kChunkHeight, -1,
                          -1, 0, 0, -1, -1);
        }
    }
}

std::shared_ptr<LargePictureObject> CreateLargePicture(int width, int height, bool withAlpha) {
    return std::make_shared<LargePictureObject>(width, height, withAlpha ? ImageFormatRGBA : ImageFormatRGB);
}

std::shared_ptr<LargePictureObject> CreateLargePicture(const platform::Picture& picture) {
    return std::make_shared<LargePictureObject>(picture);
}

} // namespace ImageHelper
