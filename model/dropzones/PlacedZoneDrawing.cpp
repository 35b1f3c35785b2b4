// How a drop zone placed on a view paints itself there: background, drop shadow, each frame with its
// keyline, opacity and file-name caption, and the outline of an empty zone; what it makes ready
// before it is drawn (its layout); and the area its drawing covers.
#include "core/drawing/HostGraphicsContext.h"
#include "core/drawing/IGraphicsContext.h"
#include "core/math/Vector2D.h"
#include "core/reflection/Variant.h"
#include "core/types/FException.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/FrameEffects.h"
#include "model/page/FrameReads.h"
#include "model/page/ImageFrame.h"
#include "model/project/Image.h"
#include "persistence/settings/SettingsHooks.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr platform::Colour kEmptyZoneOutline = 0x00B0B0B0;
constexpr platform::Colour kFilledEmptyZoneOutline = 0x00F0F0F0;
constexpr int kOutlinePen = 4;
constexpr double kExportCaptionSize = 48;

int Rounded(double value) {
    return platform::TruncateToInt32(std::round(value));
}

PlacedZone::CaptionPainter& Painter() {
    static PlacedZone::CaptionPainter painter;
    return painter;
}

// One pass along lines of `plane` (count lines of `length` values, `step` apart within a line and
// `stride` apart between lines) with a normalised kernel; outside the picture counts as 0.
void ConvolveLines(std::vector<std::uint8_t>& plane, int count, int length, std::ptrdiff_t stride,
                   std::ptrdiff_t step, const std::vector<float>& kernel) {
    const int reach = static_cast<int>(kernel.size() / 2);
    std::vector<float> line(static_cast<std::size_t>(length));
    for (int l = 0; l < count; ++l) {
        std::uint8_t* base = plane.data() + l * stride;
        for (int i = 0; i < length; ++i)
            line[static_cast<std::size_t>(i)] = base[i * step];
        for (int i = 0; i < length; ++i) {
            float sum = 0;
            const int from = std::max(0, i - reach);
            const int to = std::min(length - 1, i + reach);
            for (int j = from; j <= to; ++j)
                sum += line[static_cast<std::size_t>(j)] * kernel[static_cast<std::size_t>(j - i + reach)];
            base[i * step] = static_cast<std::uint8_t>(std::clamp(std::lround(sum), 0L, 255L));
        }
    }
}

// The rounded means of a box of `divisor` values, indexed by their sum (0 to 255 x divisor): the sum
// is never negative and the divisor odd, so no mean lies halfway and (2 sum + divisor) /
// (2 divisor) is the nearest whole value. Looked up, a large shadow's blur costs no division.
std::vector<std::uint8_t> BoxMeans(int divisor) {
    std::vector<std::uint8_t> means(static_cast<std::size_t>(255 * divisor + 1));
    for (std::size_t sum = 0; sum < means.size(); ++sum)
        means[sum] = static_cast<std::uint8_t>(std::min<std::size_t>(
            (2 * sum + static_cast<std::size_t>(divisor)) / (2 * static_cast<std::size_t>(divisor)), 255));
    return means;
}

// A running-sum box pass of the given radius along each of the h rows of a w x h plane; outside
// the picture counts as 0.
void BoxRows(std::vector<std::uint8_t>& plane, int w, int h, int radius,
             const std::vector<std::uint8_t>& means) {
    std::vector<std::uint8_t> line(static_cast<std::size_t>(w));
    for (int y = 0; y < h; ++y) {
        std::uint8_t* base = plane.data() + static_cast<std::ptrdiff_t>(y) * w;
        std::copy_n(base, w, line.begin());
        int sum = 0;
        for (int j = 0; j <= std::min(radius, w - 1); ++j)
            sum += line[static_cast<std::size_t>(j)];
        for (int i = 0; i < w; ++i) {
            base[i] = means[static_cast<std::size_t>(sum)];
            if (i + radius + 1 < w)
                sum += line[static_cast<std::size_t>(i + radius + 1)];
            if (i - radius >= 0)
                sum -= line[static_cast<std::size_t>(i - radius)];
        }
    }
}

// The same pass down each of the w columns, swept a row at a time with one running sum per column
// so that it reads the plane in the order it lies in memory.
void BoxColumns(std::vector<std::uint8_t>& plane, int w, int h, int radius,
                const std::vector<std::uint8_t>& means) {
    const std::vector<std::uint8_t> source(plane);
    const auto row = [&](int y) { return source.data() + static_cast<std::ptrdiff_t>(y) * w; };
    std::vector<int> sums(static_cast<std::size_t>(w), 0);
    for (int j = 0; j <= std::min(radius, h - 1); ++j)
        for (int x = 0; x < w; ++x)
            sums[static_cast<std::size_t>(x)] += row(j)[x];
    for (int y = 0; y < h; ++y) {
        std::uint8_t* out = plane.data() + static_cast<std::ptrdiff_t>(y) * w;
        for (int x = 0; x < w; ++x)
            out[x] = means[static_cast<std::size_t>(sums[static_cast<std::size_t>(x)])];
        if (y + radius + 1 < h)
            for (int x = 0; x < w; ++x)
                sums[static_cast<std::size_t>(x)] += row(y + radius + 1)[x];
        if (y - radius >= 0)
            for (int x = 0; x < w; ++x)
                sums[static_cast<std::size_t>(x)] -= row(y - radius)[x];
    }
}

// A Gaussian blur of a w x h plane. Large radii take three box passes of a third of the radius,
// which come close to a Gaussian at a cost that does not grow with the radius.
void BlurPlane(std::vector<std::uint8_t>& plane, int w, int h, int radius) {
    if (radius < 10) {
        const double sigma = std::max(radius / 2.0, 0.5);
        std::vector<float> kernel(static_cast<std::size_t>(2 * radius + 1));
        double total = 0;
        for (int i = -radius; i <= radius; ++i) {
            const double weight = std::exp(-(i * i) / (2 * sigma * sigma));
            kernel[static_cast<std::size_t>(i + radius)] = static_cast<float>(weight);
            total += weight;
        }
        for (auto& weight : kernel)
            weight = static_cast<float>(weight / total);
        ConvolveLines(plane, h, w, w, 1, kernel);
        ConvolveLines(plane, w, h, 1, w, kernel);
        return;
    }
    const int box = radius / 3;
    const auto means = BoxMeans(2 * box + 1);
    for (int pass = 0; pass < 3; ++pass) {
        BoxRows(plane, w, h, box, means);
        BoxColumns(plane, w, h, box, means);
    }
}

bool ViewFileNamesPreference() {
    return Variant(SettingsHooks::GetPreference("ViewFileNames")).ToBoolean();
}

// How far the blur of that radius carries a value: the Gaussian's one pass each way, or three box
// passes of a third of the radius.
int BlurReach(int radius) {
    return radius < 10 ? radius : 3 * (radius / 3);
}

// The lines (rows, or columns: `count` of them, line i read by `same(i, j)` against line j) that a
// blur reaching `reach` needs to see: in a run of identical lines longer than twice 2 x reach + 1,
// every line farther than that from the run's ends comes out of the blur as every other such line,
// so only the run's first and last 2 x reach + 1 lines are kept. `kept` lists the lines kept;
// `from[i]` is the kept line whose blur line i takes (for a line left out, the first of the run's
// last lines kept, which is as far inside the run).
template <typename Same>
void KeptLines(int count, int reach, const Same& same, std::vector<int>& kept, std::vector<int>& from) {
    const int k = 2 * reach + 1;
    kept.clear();
    from.assign(static_cast<std::size_t>(count), 0);
    for (int start = 0; start < count;) {
        int end = start + 1;
        while (end < count && same(end, start))
            ++end;
        const auto keep = [&](int line) {
            from[static_cast<std::size_t>(line)] = static_cast<int>(kept.size());
            kept.push_back(line);
        };
        if (end - start > 2 * k) {
            for (int line = start; line < start + k; ++line)
                keep(line);
            const int inside = static_cast<int>(kept.size());
            for (int line = end - k; line < end; ++line)
                keep(line);
            for (int line = start + k; line < end - k; ++line)
                from[static_cast<std::size_t>(line)] = inside;
        } else {
            for (int line = start; line < end; ++line)
                keep(line);
        }
        start = end;
    }
}

// The parts of `whole` outside every hole, as rectangles that do not overlap: the bands between
// the holes' top and bottom edges, each cut where holes cross it.
std::vector<platform::Rect> Outside(const platform::Rect& whole, const std::vector<platform::Rect>& holes) {
    std::vector<int> edges{whole.Top, whole.Bottom()};
    for (const auto& hole : holes)
        for (const int y : {hole.Top, hole.Bottom()})
            edges.push_back(std::clamp(y, whole.Top, whole.Bottom()));
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<platform::Rect> parts;
    std::vector<std::pair<int, int>> cut;
    for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
        const int top = edges[band];
        const int bottom = edges[band + 1];
        // Every hole's edges are band edges: a hole covers a band whole or not at all.
        cut.clear();
        for (const auto& hole : holes)
            if (hole.Top <= top && hole.Bottom() >= bottom && hole.Width > 0)
                cut.emplace_back(std::max(hole.Left, whole.Left), std::min(hole.Right(), whole.Right()));
        std::sort(cut.begin(), cut.end());
        int x = whole.Left;
        for (const auto& [from, to] : cut) {
            if (from > x)
                parts.push_back({x, top, from - x, bottom - top});
            x = std::max(x, to);
        }
        if (x < whole.Right())
            parts.push_back({x, top, whole.Right() - x, bottom - top});
    }
    return parts;
}

} // namespace

PlacedZone::ShadowCoverage PlacedZone::DropShadowCoverage(int s) const {
    ShadowCoverage coverage;
    const int cw = platform::TruncateToInt32(Width() + 2.0 * s);
    const int ch = platform::TruncateToInt32(Height() + 2.0 * s);
    if (cw < 1 || ch < 1)
        return coverage;
    // The shadow's opacity per pixel: the frames' rectangles, then blurred.
    const int inside =
        255 - std::clamp(platform::TruncateToInt32((1 - Style().DropShadowAmount) * 255), 0, 255);
    std::vector<std::uint8_t> opacity(static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch), 0);
    for (const auto& frame : mFrames) {
        const int fx = platform::TruncateToInt32(s + frame->Left());
        const int fy = platform::TruncateToInt32(s + frame->Top());
        const int x0 = std::clamp(fx, 0, cw);
        const int y0 = std::clamp(fy, 0, ch);
        const int x1 = std::clamp(fx + platform::TruncateToInt32(frame->Width()), 0, cw);
        const int y1 = std::clamp(fy + platform::TruncateToInt32(frame->Height()), 0, ch);
        for (int py = y0; py < y1; ++py)
            std::fill_n(opacity.begin() + static_cast<std::ptrdiff_t>(py) * cw + x0, x1 - x0,
                        static_cast<std::uint8_t>(inside));
    }
    coverage.Width = cw;
    coverage.Height = ch;
    if (s <= 0) {
        coverage.Rows = std::move(opacity);
        coverage.RowOf.resize(static_cast<std::size_t>(ch));
        for (int y = 0; y < ch; ++y)
            coverage.RowOf[static_cast<std::size_t>(y)] = y;
        return coverage;
    }
    // A frame's rectangle gives long runs of identical rows and of identical columns, whose
    // insides blur alike: the blur runs on the plane without them, which comes out pixel for pixel
    // as the whole plane would, and the rows are kept once each.
    const int reach = BlurReach(s);
    const auto row = [&](int y) { return opacity.data() + static_cast<std::ptrdiff_t>(y) * cw; };
    std::vector<int> keptRows, rowFrom;
    KeptLines(
        ch, reach,
        [&](int a, int b) { return std::memcmp(row(a), row(b), static_cast<std::size_t>(cw)) == 0; },
        keptRows, rowFrom);
    const auto h = static_cast<int>(keptRows.size());
    std::vector<int> keptColumns, columnFrom;
    KeptLines(
        cw, reach,
        [&](int a, int b) {
            for (const int y : keptRows)
                if (row(y)[a] != row(y)[b])
                    return false;
            return true;
        },
        keptColumns, columnFrom);
    const auto w = static_cast<int>(keptColumns.size());
    std::vector<std::uint8_t> plane(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            plane[static_cast<std::size_t>(y) * w + x] =
                row(keptRows[static_cast<std::size_t>(y)])[keptColumns[static_cast<std::size_t>(x)]];
    BlurPlane(plane, w, h, s);
    coverage.Rows.resize(static_cast<std::size_t>(h) * static_cast<std::size_t>(cw));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < cw; ++x)
            coverage.Rows[static_cast<std::size_t>(y) * cw + x] =
                plane[static_cast<std::size_t>(y) * w + columnFrom[static_cast<std::size_t>(x)]];
    coverage.RowOf = std::move(rowFrom);
    return coverage;
}

void PlacedZone::PrepareToDraw(const PageCanvas& canvas) {
    FollowFrames();
    FollowZone();
    PlaceOn(canvas);
    if (!mLayoutInvalid || !(Width() > 0) || !(Height() > 0))
        return;
    GenerateLayout();
    mImagesCache = nullptr;
    mDropShadowCache = nullptr;
}

platform::Rect PlacedZone::FramesArea() const {
    double left = Left();
    double top = Top();
    double right = Right();
    double bottom = Bottom();
    for (const auto& frame : mFrames) {
        if (!frame)
            continue;
        const int fx = Rounded(Left() + frame->Left());
        const int fy = Rounded(Top() + frame->Top());
        left = std::min(left, static_cast<double>(fx));
        top = std::min(top, static_cast<double>(fy));
        right = std::max(right, static_cast<double>(fx + Rounded(frame->Width())));
        bottom = std::max(bottom, static_cast<double>(fy + Rounded(frame->Height())));
    }
    const int x = static_cast<int>(std::floor(left));
    const int y = static_cast<int>(std::floor(top));
    return {x, y, static_cast<int>(std::ceil(right)) - x, static_cast<int>(std::ceil(bottom)) - y};
}

platform::Rect PlacedZone::DrawnArea(const PageView& view) const {
    const auto frames = FramesArea();
    const auto style = Style();
    if (!(style.DropShadowAmount > 0))
        return frames;
    const int minWH = view.MinWH();
    const int s = platform::TruncateToInt32(style.DropShadowBlur * minWH);
    const auto at = DropShadowAt(s, minWH);
    return frames.United({at.X, at.Y, platform::TruncateToInt32(Width() + 2.0 * s),
                          platform::TruncateToInt32(Height() + 2.0 * s)});
}

platform::Point PlacedZone::DropShadowAt(int s, int minWH) const {
    const auto style = Style();
    Math::Vector2D offset(1, 0);
    offset.RotateRadians(style.DropShadowDirection);
    offset.SetMagnitude(style.DropShadowDistance * minWH);
    return {platform::TruncateToInt32(offset.X + Left() - s),
            platform::TruncateToInt32(offset.Y + Top() - s)};
}

void PlacedZone::Draw(IGraphicsContext& g, const PageCanvas& canvas, bool exportMode,
                      const Math::AABB* area) {
    DrawUnderFrames(g, canvas, exportMode);
    DrawFrames(g, canvas, exportMode, area);
}

void PlacedZone::DrawUnderFrames(IGraphicsContext& g, const PageCanvas& canvas, bool exportMode) {
    if (!(Width() > 0) || !(Height() > 0))
        return;
    const auto& zone = *mZone;
    const bool backgroundFilled = zone.BackgroundColor().Transparency() != 255;
    if (backgroundFilled) {
        g.SetForeColor(zone.BackgroundColor().value);
        g.FillRect(platform::TruncateToInt32(Left()), platform::TruncateToInt32(Top()),
                   platform::TruncateToInt32(Width()), platform::TruncateToInt32(Height()));
    }
    if ((!mFrames.empty() || backgroundFilled) && Style().DropShadowAmount > 0)
        DrawDropShadow(g, canvas.View().MinWH(), FittedFrameClips(g, exportMode));
}

void PlacedZone::DrawFrames(IGraphicsContext& g, const PageCanvas& canvas, bool exportMode,
                            const Math::AABB* area) {
    const double l = Left();
    const double t = Top();
    const double w = Width();
    const double h = Height();
    if (!(w > 0) || !(h > 0))
        return;
    const int x = platform::TruncateToInt32(l);
    const int y = platform::TruncateToInt32(t);
    const int width = platform::TruncateToInt32(w);
    const int height = platform::TruncateToInt32(h);
    g.SetPenSize(kOutlinePen);
    const bool backgroundFilled = mZone->BackgroundColor().Transparency() != 255;
    const auto view = canvas.View();
    if (!mFrames.empty() || backgroundFilled) {
        const Math::AABB whole(l, t, w, h);
        const bool captions =
            !mFrames.empty() && (exportMode ? canvas.ExportFileNames() : ViewFileNamesPreference());
        for (const auto& frame : mFrames)
            DrawFrame(g, canvas, *frame, exportMode, area ? *area : whole, view.MinWH(), captions);
        if (!exportMode && mFrames.empty()) {
            g.SetForeColor(kFilledEmptyZoneOutline);
            g.DrawRect(x, y, width, height);
        }
    } else if (!exportMode) {
        // How an empty zone shows on the page.
        g.SetForeColor(kEmptyZoneOutline);
        g.DrawRect(x, y, width, height);
    }
}

std::optional<platform::Rect> PlacedZone::FrameClip(const PlacedFrame& frame, platform::Size surface) const {
    if (!(frame.Width() > 0) || !(frame.Height() > 0) || mZone->Opacity() < 1)
        return std::nullopt;
    const int fx = Rounded(Left() + frame.Left());
    const int fy = Rounded(Top() + frame.Top());
    // The layout lets a line's frames overlap by a pixel, so a frame of a zone at the page's edge
    // can reach one pixel past the picture: that overhang is cut off, as the picture's edge would
    // cut it, instead of failing the page's drawing.
    const int fw = Rounded(frame.Width());
    const int fh = Rounded(frame.Height());
    const int cw = surface.Width > 0 ? std::min(fw, surface.Width - fx) : fw;
    const int ch = surface.Height > 0 ? std::min(fh, surface.Height - fy) : fh;
    if (cw < 1 || ch < 1)
        return std::nullopt;
    return platform::Rect{fx, fy, cw, ch};
}

std::shared_ptr<platform::Picture> PlacedZone::DropShadowPicture(int s, Color colour) const {
    const auto coverage = DropShadowCoverage(s);
    if (coverage.Width < 1 || coverage.Height < 1)
        return nullptr;
    // Rows of an alpha picture are premultiplied: each opacity's pixel worked out once.
    const std::uint32_t red = colour.Red();
    const std::uint32_t green = colour.Green();
    const std::uint32_t blue = colour.Blue();
    std::array<std::uint32_t, 256> pixels{};
    for (std::uint32_t a = 0; a < 256; ++a)
        pixels[a] = (a << 24) | ((red * a + 127) / 255 << 16) | ((green * a + 127) / 255 << 8) |
                    ((blue * a + 127) / 255);
    auto picture = platform::Picture::Create(coverage.Width, coverage.Height);
    for (int py = 0; py < coverage.Height; ++py) {
        auto* row = picture->Row(py);
        const auto* alphas = coverage.Row(py);
        for (int px = 0; px < coverage.Width; ++px)
            row[px] = pixels[alphas[px]];
    }
    return picture;
}

std::vector<platform::Rect> PlacedZone::FittedFrameClips(const IGraphicsContext& g, bool exportMode) const {
    std::vector<platform::Rect> clips;
    const auto fitter = g.Fitter();
    if (!fitter)
        return clips;
    const auto recolor = Style().RecolorType;
    for (const auto& frame : mFrames) {
        const auto clip = frame ? FrameClip(*frame, {g.Width(), g.Height()}) : std::nullopt;
        if (!clip)
            continue;
        const auto fit =
            PhotoReads::FitOfFrameDraw(*frame, exportMode, recolor, fitter, {clip->Width, clip->Height});
        const auto read = fit ? PhotoReads::OfFrameDraw(*frame, exportMode, recolor) : std::nullopt;
        if (read && PhotoReads::ComesFitted(*read, *fit))
            clips.push_back(*clip);
    }
    return clips;
}

void PlacedZone::DrawDropShadow(IGraphicsContext& g, int minWH, const std::vector<platform::Rect>& hidden) {
    const auto style = Style();
    const int s = platform::TruncateToInt32(style.DropShadowBlur * minWH);
    // A surface that maps colours (an export into another profile than sRGB) gets a shadow of the
    // mapped colour, made for this drawing alone; the cache keeps the shadow the screen shows.
    // The offset is applied at each drawing, so moving the shadow needs no new picture.
    const auto at = DropShadowAt(s, minWH);
    const int x = at.X;
    const int y = at.Y;
    const Color drawn(g.MappedColour(style.DropShadowColor.value));
    const bool mappedColour = drawn != style.DropShadowColor;
    // A surface that composites the opacities itself (an export's) is given them: no picture of
    // the shadow is made, converted and blended, and nothing is kept for the screen.
    if (mappedColour || !mDropShadowCache) {
        const auto coverage = DropShadowCoverage(s);
        if (coverage.Width < 1 || coverage.Height < 1)
            return;
        // What the frames cover is not blended only to be drawn over. A shadow drawn while its
        // frames' photographs are still read is blended whole, on a core the reads leave free;
        // one drawn once they are ready, when the page waits for it, only where it shows.
        const auto parts = Outside({x, y, coverage.Width, coverage.Height}, hidden);
        bool composited = !parts.empty();
        for (const auto& part : parts)
            composited =
                composited &&
                g.DrawCoverage(
                    part.Left, part.Top, part.Width, part.Height,
                    [&](int row) { return coverage.Row(part.Top - y + row) + (part.Left - x); }, drawn.value);
        if (composited || (parts.empty() && !hidden.empty()))
            return;
    }
    std::shared_ptr<platform::Picture> mapped;
    if (mappedColour)
        mapped = DropShadowPicture(s, drawn);
    else if (!mDropShadowCache)
        mDropShadowCache = DropShadowPicture(s, style.DropShadowColor);
    const auto& shadow = mapped ? mapped : mDropShadowCache;
    if (!shadow)
        return;
    g.DrawPicture(*shadow, x, y, -1, -1, 0, 0, -1, -1);
}

void PlacedZone::DrawFrame(IGraphicsContext& g, const PageCanvas& canvas, PlacedFrame& frame, bool exportMode,
                           const Math::AABB& area, int minWH, bool captions) {
    if (!(frame.Width() > 0) || !(frame.Height() > 0))
        return;
    const double l = Left();
    const double t = Top();
    const int fx = Rounded(l + frame.Left());
    const int fy = Rounded(t + frame.Top());
    const int fw = Rounded(frame.Width());
    const int fh = Rounded(frame.Height());

    // A translucent frame is drawn on a picture of its own and composited once at its opacity.
    std::shared_ptr<platform::Picture> separate;
    std::shared_ptr<IGraphicsContext> surface;
    const double opacity = mZone->Opacity();
    if (opacity < 1) {
        if (fw < 1 || fh < 1)
            return;
        separate = platform::Picture::Create(fw, fh);
        surface = std::make_shared<HostGraphicsContext>(separate->Graphics());
        surface->SetColourMapping(g.ColourMapping());
    } else {
        const auto clip = FrameClip(frame, {g.Width(), g.Height()});
        if (!clip)
            return;
        surface = g.Clip(clip->Left, clip->Top, clip->Width, clip->Height);
    }
    IGraphicsContext& hs = *surface;

    const double mLeft = std::max(0.0, area.Left() - l - frame.Left());
    const double mTop = std::max(0.0, area.Top() - t - frame.Top());
    const Math::AABB visible(mLeft, mTop, std::min(frame.Width(), area.Right() - l - frame.Left()) - mLeft,
                             std::min(frame.Height(), area.Bottom() - t - frame.Top()) - mTop);

    const auto style = Style();
    frame.Draw(hs, canvas, exportMode, &visible, style.RecolorType);

    const auto page = canvas.Page();
    const double thickness = mZone->KeylineThickness(style, page.get());
    if (thickness > 0) {
        const double pixels = thickness * minWH;
        // A keyline thinner than a pixel is drawn one pixel wide and proportionally transparent.
        const std::uint32_t transparency =
            pixels < 1 ? static_cast<std::uint32_t>(
                             std::clamp(platform::TruncateToInt32((1 - pixels) * 255), 0, 255))
                       : 0;
        hs.SetPenSize(platform::TruncateToInt32(std::max(1.0, pixels)));
        hs.SetForeColor((transparency << 24) | (mZone->KeylineColor(style, page.get()).value & 0x00FFFFFFu));
        hs.DrawRect(0, 0, hs.Width(), hs.Height());
    }
    if (separate)
        FrameEffects::SetOpacity(*separate, platform::TruncateToInt32(opacity * 255));

    const auto image = frame.Frame()->GetImage();
    if (captions && image && Painter()) {
        if (exportMode)
            hs.SetTextSize(kExportCaptionSize);
        Painter()(hs, image->FileName(), platform::TruncateToInt32(visible.Left()),
                  platform::TruncateToInt32(visible.Top()), platform::TruncateToInt32(visible.Width),
                  platform::TruncateToInt32(visible.Height));
    }
    if (separate)
        g.DrawPicture(*separate, fx, fy, -1, -1, 0, 0, -1, -1);
}

void PlacedZone::SetCaptionPainter(CaptionPainter painter) {
    Painter() = std::move(painter);
}
