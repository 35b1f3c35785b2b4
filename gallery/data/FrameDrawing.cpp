// How a gallery frame paints itself on a wall: the front of its page rendered off screen and kept,
// with an optional soft shadow and size label, and a veil when selected.
#include "canvas/design/PageReadAhead.h"
#include "core/drawing/IGraphicsContext.h"
#include "core/drawing/RenderSettings.h"
#include "core/drawing/Texture.h"
#include "core/types/TextCompare.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "imaging/helpers/LargePictureObject.h"
#include "model/dropzones/PagePlacement.h"
#include "model/page/CanvasItem.h"
#include "model/page/DamagedBadge.h"
#include "model/page/PlacedItem.h"
#include "model/project/Image.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace GD::Data {

namespace {

// A real pixel position or length as whole pixels, the fraction dropped.
int Whole(double value) {
    return platform::TruncateToInt32(value);
}

// The whole pixels the cache is made at for a length: at least one.
int CachePixels(double length) {
    return std::max(1, Whole(length));
}

// The value with that many decimals, rounded, the point always ".".
std::string Formatted(double value, int decimals) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The page of a canvas on the wall stretched over a picture of its whole canvas, its items placed
// on it and drawn into the picture: what the wall shows of the canvas, or a file prints. Nothing
// is edited here: an item's change repaints nothing.
class PageRendering : public PageCanvas {
public:
    PageRendering(std::shared_ptr<CanvasContent> page, int width, int height)
        : mPage(std::move(page)), mWidth(width),
          mHeight(height), mWorkArea{0, 0, mPage->GetWidth(), mPage->GetHeight()} {
        // The page's own size stretched to the picture's, each side truncated as the design canvas
        // truncates it, so that the items land on the pixels they land on there.
        if (mWorkArea.Width > 0)
            mWorkArea.Width =
                platform::TruncateToInt32(mWorkArea.Width * (static_cast<double>(width) / mWorkArea.Width));
        if (mWorkArea.Height > 0)
            mWorkArea.Height = platform::TruncateToInt32(mWorkArea.Height *
                                                         (static_cast<double>(height) / mWorkArea.Height));
    }

    PageView View() const override { return {mWorkArea, {mWidth, mHeight}}; }
    std::shared_ptr<CanvasContent> Page() const override { return mPage; }

    // The picture and the placement of the page's zones, frames and texts it was drawn from.
    struct Rendered {
        std::shared_ptr<ImageHelper::LargePictureObject> Picture;
        std::shared_ptr<PagePlacement> Placement;
    };

    // The page's background and the items meeting the area, in drawing order, each placed on this
    // canvas and made ready to draw first. The render is a view of its own: it places, lays out
    // and draws on a placement of its own, a copy of `from` when given (what the last render
    // placed, laid out and composed, and a pan pending there), and keeps it (the wall reads what
    // it drew from there). Every other view showing the page (the designer, a planner, the print)
    // finds its placement as it left it: the page is read, never written, so a worker may render
    // a page that the main thread leaves unchanged meanwhile (a copy of the wall).
    static Rendered Render(const std::shared_ptr<CanvasContent>& page, int width, int height,
                           const Math::AABB& area, bool forFile, const PagePlacement* from) {
        const auto canvas = std::make_shared<PageRendering>(page, width, height);
        auto placement = std::make_shared<PagePlacement>(from ? from->Copy() : PagePlacement());
        placement->KeepOnly(*page);
        std::vector<std::shared_ptr<PlacedItem>> items;
        items.reserve(page->Children().size());
        for (const auto& child : page->Children())
            if (auto placed = placement->Of(child))
                items.push_back(std::move(placed));
        for (const auto& item : items)
            item->PrepareToDraw(*canvas);
        const auto view = canvas->View();
        std::erase_if(items, [&](const auto& item) { return !Meets(item->DrawnArea(view), area); });
        // A page drawn for a file has its frames' photographs read side by side while it draws.
        PageReadAhead ahead(items, forFile);
        auto picture =
            std::make_shared<ImageHelper::LargePictureObject>(width, height, ImageHelper::ImageFormatRGB);
        // An export into another profile than sRGB has the page's own colours drawn in that profile,
        // as its photographs are.
        picture->SetColourMapping(RenderSettings::ExportColours());
        picture->SetForeColor(page->GetBackgroundColor().value);
        picture->FillRect(0, 0, width, height);
        ahead.Draw(*picture, *canvas, forFile, &area);
        return {std::move(picture), std::move(placement)};
    }

private:
    static bool Meets(const platform::Rect& r, const Math::AABB& area) {
        return r.Width > 0 && r.Height > 0 && r.Left < area.Right() && area.Left() < r.Right() &&
               r.Top < area.Bottom() && area.Top() < r.Bottom();
    }

    std::shared_ptr<CanvasContent> mPage;
    int mWidth;
    int mHeight;
    platform::Rect mWorkArea;
};

} // namespace

std::string FrameData::SizeLabel(const CanvasSizeData& size) {
    const double width = size.FrontWidth();
    const double height = size.FrontHeight();
    const bool metric =
        EqualsIgnoringCase(size.Units(), "Millimeters") || EqualsIgnoringCase(size.Units(), "MM");
    if (metric) {
        const int decimals = Whole(width) % 10 == 0 && Whole(height) % 10 == 0 ? 0 : 1;
        return Formatted(width / 10, decimals) + "x" + Formatted(height / 10, decimals);
    }
    const int decimals = Whole(100 * width) % 100 == 0 && Whole(100 * height) % 100 == 0 ? 0 : 2;
    return Formatted(width, decimals) + "x" + Formatted(height, decimals);
}

void FrameData::CachedPicture::Set(std::shared_ptr<ImageHelper::LargePictureObject> rendering) {
    picture = std::move(rendering);
    texture.reset();
}

std::shared_ptr<Texture> FrameData::CachedPicture::MadeTexture() {
    if (!texture && picture)
        texture = std::make_shared<Texture>(picture->GetHostPicture(), false);
    return texture;
}

void FrameData::Draw(IGraphicsContext& g, double scale, bool selected, const FrameDrawOptions& options) {
    DrawAtPos(g, Left(), Top(), scale, selected, options);
}

bool FrameData::RenderingStale(double scale, const FrameDrawOptions& options) const {
    // A delivered file is drawn as exported, never from what the screen drew, nor the screen
    // from what a file was drawn with.
    if (!Cache() || mCacheForFile != RenderSettings::RenderingForDelivery())
        return true;
    // Compared at the whole pixels the cache is made at: a scale that gives a fraction of a pixel
    // does not make the rendering again at every paint.
    if (CachePixels(scale * Width()) != Cache()->Width() ||
        CachePixels(scale * Height()) != Cache()->Height())
        return true;
    return options.ShowShadows && !ShadowCache();
}

void FrameData::DrawAtPos(IGraphicsContext& g, double x, double y, double scale, bool selected,
                          const FrameDrawOptions& options) {
    Prepare(scale, options);
    PaintAtPos(g, x, y, scale, selected, options);
}

void FrameData::Prepare(double scale, const FrameDrawOptions& options) {
    if (mHidden)
        return;
    if (mSizesToggled->exchange(false))
        SetCache(nullptr);
    if (RenderingStale(scale, options) && !Render(scale, options))
        return;
    if (!options.ShowShadows)
        SetShadowCache(nullptr);
    CacheTexture();
    ShadowCacheTexture();
}

void FrameData::PaintAtPos(IGraphicsContext& g, double x, double y, double scale, bool selected,
                           const FrameDrawOptions& options) const {
    if (mHidden || RenderingStale(scale, options) || !mCache.texture)
        return;
    if (options.ShowShadows) {
        if (const auto& shadow = mShadowCache.texture)
            g.DrawPicture(*shadow, Whole(scale * x - kShadowOffset), Whole(scale * y - kShadowOffset),
                          shadow->Width(), shadow->Height(), 0, 0, shadow->Width(), shadow->Height());
    }
    const int left = Whole(scale * x);
    const int top = Whole(scale * y);
    const auto& texture = *mCache.texture;
    g.DrawPicture(texture, left, top, Cache()->Width(), Cache()->Height(), 0, 0, texture.Width(),
                  texture.Height());
    if (selected) {
        g.SetForeColor(kSelectionVeil);
        g.FillRect(left, top, Cache()->Width(), Cache()->Height());
    }
    if (options.ShowDamage && ShowsDamagedPhoto())
        DamagedBadge::Draw(g, left + DamagedBadge::kInset, top + DamagedBadge::kInset);
}

bool FrameData::ShowsDamagedPhoto() const {
    const auto page = Content();
    if (!page)
        return false;
    std::vector<std::shared_ptr<Image>> images;
    page->MarshallImages(images);
    return std::any_of(images.begin(), images.end(),
                       [](const auto& image) { return image && image->IsDamaged(); });
}

bool FrameData::Render(double scale, const FrameDrawOptions& options) {
    const auto page = Content();
    const auto size = page ? page->CanvasSize() : nullptr;
    if (!size)
        return false;
    // The whole canvas, wrap sides included, with only the front painted, centred in it.
    const double fullWidth = scale * size->WidthInches();
    const double fullHeight = scale * size->HeightInches();
    const double frontWidth = scale * Width();
    const double frontHeight = scale * Height();
    if (Whole(fullWidth) < 1 || Whole(fullHeight) < 1)
        return false;
    // A file's rendering is drawn as exported, from the photographs' files.
    const bool forFile = RenderSettings::RenderingForDelivery();
    const Math::AABB front(fullWidth / 2 - frontWidth / 2, fullHeight / 2 - frontHeight / 2, frontWidth,
                           frontHeight);
    auto [rendered, placement] = PageRendering::Render(page, Whole(fullWidth), Whole(fullHeight), front,
                                                       forFile, mRenderedPlacement.get());
    auto cache = ImageHelper::CreateLargePicture(CachePixels(frontWidth), CachePixels(frontHeight), true);
    cache->DrawPicture(*rendered, 0, 0, cache->Width(), cache->Height(),
                       Whole(rendered->Width() / 2.0 - cache->Width() / 2.0),
                       Whole(rendered->Height() / 2.0 - cache->Height() / 2.0), cache->Width(),
                       cache->Height());
    SetCache(std::move(cache));
    mRenderedPlacement = std::move(placement);
    mCacheForFile = forFile;
    if (options.ShowShadows)
        RenderShadow();
    if (options.ShowSizes)
        RenderSizeLabel(scale, options.SizeLabelAtTop);
    return true;
}

void FrameData::RenderShadow() {
    SetShadowCache(SharedShadow(Cache()->Width(), Cache()->Height()));
}

std::shared_ptr<ImageHelper::LargePictureObject> FrameData::SharedShadow(int frontWidth, int frontHeight) {
    // A shadow depends on nothing but the front's pixel size: the canvases of one size on a wall
    // (most walls hang a few sizes many times) share one, made once while any of them shows it.
    // Never written once made, so any thread may draw it.
    static std::mutex mutex;
    static std::map<std::pair<int, int>, std::weak_ptr<ImageHelper::LargePictureObject>> made;
    const std::pair key{frontWidth, frontHeight};
    const std::lock_guard guard(mutex);
    if (const auto kept = made.find(key); kept != made.end())
        if (auto shared = kept->second.lock())
            return shared;
    std::erase_if(made, [](const auto& kept) { return kept.second.expired(); });
    // Black, about half transparent, one pixel larger than the front on every side, softened.
    const int width = frontWidth + 2 + 2 * kShadowMargin;
    const int height = frontHeight + 2 + 2 * kShadowMargin;
    auto shadow = ImageHelper::CreateLargePicture(width, height, true);
    shadow->MBSPicture()->FillRectApply(0, 0, width, height, 0, 0, 0, 255);
    ImageHelper::LargePictureObject transparency(shadow->MBSPicture()->AlphaChannel());
    transparency.MBSPicture()->FillRect(kShadowMargin + 1, kShadowMargin + 1, frontWidth + 2, frontHeight + 2,
                                        kShadowAlpha);
    transparency.Blur(kShadowMargin);
    made[key] = shadow;
    return shadow;
}

void FrameData::RenderSizeLabel(double scale, bool atTop) {
    const auto size = Content()->CanvasSize();
    const std::string text = SizeLabel(*size);
    for (int points = kLabelLargestFont; points >= kLabelSmallestFont; --points) {
        const auto scratch = platform::Picture::Create(std::min(kLabelWidth, Cache()->Width()),
                                                       std::min(kLabelHeight, Cache()->Height()));
        const auto g = scratch->Graphics();
        g->SetTextSize(points);
        const double textWidth = g->StringWidth(text);
        if (!(textWidth < scale * Width()))
            continue; // narrower letters next
        const int textHeight = g->TextHeight();
        const int stripX = Whole(scratch->Width() / 2.0 - textWidth / 2 - 2);
        const int stripY = scratch->Height() - textHeight - 1;
        const int stripWidth = Whole(textWidth + 4);
        g->SetForeColor(kLabelBackColor);
        g->FillRect(stripX, stripY, stripWidth, textHeight);
        g->SetForeColor(kLabelTextColor);
        g->DrawString(text, scratch->Width() / 2.0 - textWidth / 2,
                      scratch->Height() - 1 - textHeight + g->TextAscent());
        if (atTop)
            Cache()->DrawPicture(*scratch, Whole(Cache()->Width() / 2.0 - textWidth / 2), 1, Whole(textWidth),
                                 textHeight, stripX, stripY, stripWidth, textHeight);
        else
            Cache()->DrawPicture(*scratch, Whole(Cache()->Width() / 2.0 - scratch->Width() / 2.0),
                                 Cache()->Height() - scratch->Height(), scratch->Width(), scratch->Height(),
                                 0, 0, scratch->Width(), scratch->Height());
        return;
    }
}

} // namespace GD::Data
