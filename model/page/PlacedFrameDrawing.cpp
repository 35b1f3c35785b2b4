// How a frame placed on a view paints itself there and warns about images too small for the print.
#include "core/drawing/IGraphicsContext.h"
#include "core/drawing/RenderSettings.h"
#include "core/extensions/PictureExtensions.h"
#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/FrameEffects.h"
#include "model/page/FrameReads.h"
#include "model/page/ImageFrame.h"
#include "model/page/PictureTexture.h"
#include "model/page/PlacedFrame.h"
#include "model/project/Image.h"
#include "model/project/ProjectContext.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

std::shared_ptr<platform::Picture>& WarningIcon() {
    static std::shared_ptr<platform::Picture> icon;
    return icon;
}

// A yellow square with a dark bar and dot, until the shipped icon is registered.
std::shared_ptr<platform::Picture> DrawnWarningIcon() {
    auto icon = platform::Picture::Create(32, 32);
    auto g = icon->Graphics();
    g->SetForeColor(0x00FFCC00);
    g->FillRect(0, 0, 32, 32);
    g->SetForeColor(0x00202020);
    g->FillRect(14, 5, 4, 15);
    g->FillRect(14, 23, 4, 4);
    return icon;
}

// The badge marks the screen only: never a picture drawn for a file, whatever the canvas says.
void DrawWarningIcon(IGraphicsContext& g, const std::optional<platform::Rect>& rect) {
    if (!rect || RenderSettings::RenderingForDelivery())
        return;
    const auto texture = PlacedFrame::WarningIconTexture();
    g.DrawPicture(*texture, rect->Left, rect->Top, rect->Width, rect->Height, 0, 0, texture->Width(),
                  texture->Height());
}

// The picture shrunk by area along each side its crop covers more than twice the frame's pixels,
// with the crop brought to the shrunk picture's pixels: one filtered draw reduces by reading a
// few source pixels per frame pixel, and the thin lines and text of a photograph many times the
// frame's size would come out broken. Otherwise, and while a zone's corner is dragged, the picture
// and crop as they are.
std::shared_ptr<platform::Picture> ShrunkForFrame(const std::shared_ptr<platform::Picture>& picture,
                                                  FrameCrop& crop, int width, int height) {
    const bool across = crop.sw > 2 * width;
    const bool down = crop.sh > 2 * height;
    if ((!across && !down) || RenderSettings::UseFastScaling())
        return picture;
    const double xFactor = across ? static_cast<double>(width) / crop.sw : 1;
    const double yFactor = down ? static_cast<double>(height) / crop.sh : 1;
    const int shrunkWidth = std::max(1, static_cast<int>(std::lround(picture->Width() * xFactor)));
    const int shrunkHeight = std::max(1, static_cast<int>(std::lround(picture->Height() * yFactor)));
    auto shrunk = picture->Shrunk(shrunkWidth, shrunkHeight);
    const double xRatio = static_cast<double>(shrunkWidth) / picture->Width();
    const double yRatio = static_cast<double>(shrunkHeight) / picture->Height();
    // Edges rounded rather than lengths, so a crop inside the picture stays inside the shrunk one.
    const auto shrunkSpan = [](int& start, int& length, double ratio) {
        const int end = static_cast<int>(std::lround((start + length) * ratio));
        start = static_cast<int>(std::lround(start * ratio));
        length = std::max(1, end - start);
    };
    shrunkSpan(crop.sx, crop.sw, xRatio);
    shrunkSpan(crop.sy, crop.sh, yRatio);
    return shrunk;
}

// The frame's own recolouring, else its zone's.
GlobalDefs::EnumRecolorType RecolorWithin(const ImageFrame& frame, GlobalDefs::EnumRecolorType zoneRecolor) {
    using R = GlobalDefs::EnumRecolorType;
    return frame.RecolorType() == R::None ? zoneRecolor : frame.RecolorType();
}

// An opaque frame without effects is drawn straight onto an export's page (see DrawAlgorithm).
bool DrawnStraight(const ImageFrame& frame, bool exportMode, GlobalDefs::EnumRecolorType recolor) {
    using R = GlobalDefs::EnumRecolorType;
    const bool recoloured = recolor == R::Grayscale1 || recolor == R::Grayscale2 ||
                            recolor == R::Grayscale3 || recolor == R::Grayscale4 || recolor == R::Sepia10 ||
                            recolor == R::Sepia15 || recolor == R::Sepia20;
    return exportMode && frame.Opacity() >= 1 && !recoloured && frame.Contrast() == 0 &&
           !frame.FlipHorizontally();
}

// What a frame's source picture is asked of its photograph (not a pattern): Image::DecodedPicture
// (decoded) or Image::Picture, of that size.
struct SourceAsk {
    bool decoded = false;
    int width = 0;
    int height = 0;
};

SourceAsk SourceAskFor(const PlacedFrame& placed, const Image& image, bool drawnStraight) {
    const auto& frame = *placed.Frame();
    const double w = placed.Width() * frame.Scale();
    const double h = placed.Height() * frame.Scale();
    // A tilted frame larger than the picture is tilted from the whole photograph, then enlarged.
    if (frame.Tilt() != 0 && image.Width() < w)
        return {false, image.OriginalWidth(), image.OriginalHeight()};
    return {drawnStraight && frame.Tilt() == 0, platform::TruncateToInt32(w), platform::TruncateToInt32(h)};
}

// The crop of a photograph drawn straight onto an export's page, worked out from the picture read
// (CropForCovering of the frame's size), when the picture covers it.
class CoverCrop final : public PhotoReads::FitSource {
public:
    CoverCrop(CropBasis basis, int coverWidth, int coverHeight)
        : mBasis(basis), mCoverWidth(coverWidth), mCoverHeight(coverHeight) {}

    std::optional<platform::Rect> Source(const platform::Picture& picture) const override {
        const auto crop =
            mBasis.CropForCovering(picture.Width(), picture.Height(), mCoverWidth, mCoverHeight);
        if (!Covers(picture, crop))
            return std::nullopt;
        return platform::Rect{crop.sx, crop.sy, crop.sw, crop.sh};
    }
    bool Same(const PhotoReads::FitSource& other) const override {
        const auto* crop = dynamic_cast<const CoverCrop*>(&other);
        return crop && crop->mBasis == mBasis && crop->mCoverWidth == mCoverWidth &&
               crop->mCoverHeight == mCoverHeight;
    }

    // An opaque picture whose crop lies inside it covers every pixel of the frame.
    static bool Covers(const platform::Picture& picture, const FrameCrop& crop) {
        return !picture.HasAlphaChannel() && !picture.Mask() && crop.sw > 0 && crop.sh > 0 && crop.sx >= 0 &&
               crop.sy >= 0 && crop.sx + crop.sw <= picture.Width() && crop.sy + crop.sh <= picture.Height();
    }

private:
    CropBasis mBasis;
    int mCoverWidth = 0;
    int mCoverHeight = 0;
};

} // namespace

std::optional<PhotoReads::Fit> PhotoReads::FitOfFrameDraw(const PlacedFrame& placed, bool exportMode,
                                                          GlobalDefs::EnumRecolorType zoneRecolor,
                                                          const PictureFitter& fitter, platform::Size bound) {
    const auto& frame = *placed.Frame();
    const auto image = frame.GetImage();
    if (!fitter || !image || image->IsPattern() || frame.Tilt() != 0 ||
        !RenderSettings::UseFullResolutionImages() ||
        !DrawnStraight(frame, exportMode, RecolorWithin(frame, zoneRecolor)))
        return std::nullopt;
    const int width = platform::TruncateToInt32(placed.Width());
    const int height = platform::TruncateToInt32(placed.Height());
    if (width < 1 || height < 1)
        return std::nullopt;
    auto crop = std::make_shared<const CoverCrop>(placed.Basis(),
                                                  platform::TruncateToInt32(placed.Width() * frame.Scale()),
                                                  platform::TruncateToInt32(placed.Height() * frame.Scale()));
    return Fit{std::move(crop), {width, height}, bound, fitter};
}

std::optional<PhotoReads::Read> PhotoReads::OfFrameDraw(const PlacedFrame& placed, bool exportMode,
                                                        GlobalDefs::EnumRecolorType zoneRecolor) {
    const auto& frame = *placed.Frame();
    const auto image = frame.GetImage();
    if (!image || image->IsPattern() || !(placed.Width() >= 1) || !(placed.Height() >= 1))
        return std::nullopt;
    // Drawn from what this view composed before (see DrawAlgorithm): no file is read.
    if (placed.ImageCache() && !RenderSettings::RenderingForDelivery())
        return std::nullopt;
    const auto ask =
        SourceAskFor(placed, *image, DrawnStraight(frame, exportMode, RecolorWithin(frame, zoneRecolor)));
    auto read = ask.decoded ? Planned(*image, ask.width, ask.height, true) : std::nullopt;
    return read ? read : Planned(*image, ask.width, ask.height, false);
}

void PlacedFrame::SetWarningIcon(std::shared_ptr<platform::Picture> icon) {
    WarningIcon() = std::move(icon);
}

std::shared_ptr<::Texture> PlacedFrame::WarningIconTexture() {
    static std::shared_ptr<::Texture> texture;
    if (!texture) {
        const auto icon = WarningIcon() ? WarningIcon() : DrawnWarningIcon();
        texture = std::make_shared<PictureTexture>(Extensions::CopyPicture(icon), true);
    }
    return texture;
}

void PlacedFrame::Draw(IGraphicsContext& g, const PageCanvas& canvas, bool exportMode, const Math::AABB* area,
                       GlobalDefs::EnumRecolorType zoneRecolor) {
    if (!mFrame->GetImage())
        DrawEmpty(g, exportMode, area);
    else if (CanSkipCache(g, zoneRecolor))
        DrawNoCache(g, canvas, exportMode, area);
    else
        DrawAlgorithm(&g, &canvas, nullptr, exportMode, area, zoneRecolor);
}

std::shared_ptr<platform::Picture> PlacedFrame::SourcePicture(const PageCanvas* canvas, double& imageAspect,
                                                              double& xFactor, double& yFactor,
                                                              bool drawnStraight) {
    const auto image = mFrame->GetImage();
    const double w = Width();
    const double h = Height();
    const double s = mFrame->Scale();
    if (image->IsPattern()) {
        // Tiles keep their size relative to the page whatever the canvas's zoom.
        const auto page = canvas ? canvas->Page() : nullptr;
        const int canvasWidth = canvas ? canvas->View().CanvasWidth() : 0;
        if (!page || canvasWidth <= 0)
            throw FException("A pattern frame is drawn only on a canvas that shows its page");
        const double r = static_cast<double>(page->GetWidth()) / canvasWidth;
        auto picture =
            image->Picture(platform::TruncateToInt32(w * s * r), platform::TruncateToInt32(h * s * r));
        if (picture)
            imageAspect = static_cast<double>(picture->Width()) / picture->Height();
        return picture;
    }
    const auto ask = SourceAskFor(*this, *image, drawnStraight);
    if (mFrame->Tilt() == 0)
        return ask.decoded ? image->DecodedPicture(ask.width, ask.height)
                           : image->Picture(ask.width, ask.height);

    std::shared_ptr<platform::Picture> picture;
    if (image->Width() < w * s) {
        const auto source = image->Picture(ask.width, ask.height);
        if (!source)
            return nullptr;
        const auto tilted = FrameEffects::TiltAndCrop(source, mFrame->Tilt());
        picture =
            platform::Picture::Create(std::max(1, platform::TruncateToInt32(s * image->OriginalWidth())),
                                      std::max(1, platform::TruncateToInt32(s * image->OriginalHeight())));
        picture->Graphics()->DrawPicture(*tilted, 0, 0, picture->Width(), picture->Height(), 0, 0,
                                         tilted->Width(), tilted->Height());
    } else {
        const auto source = image->Picture(ask.width, ask.height);
        if (!source)
            return nullptr;
        picture = FrameEffects::TiltAndCrop(source, mFrame->Tilt());
    }
    xFactor = w * s / picture->Width();
    yFactor = h * s / picture->Height();
    return picture;
}

// Recolour, then contrast, then mirror, then opacity.
void PlacedFrame::ApplyEffects(platform::Picture& cache, GlobalDefs::EnumRecolorType recolor) const {
    using R = GlobalDefs::EnumRecolorType;
    switch (recolor) {
    case R::Grayscale1:
    case R::Grayscale2:
    case R::Grayscale3:
    case R::Grayscale4:
        FrameEffects::GrayscaleEffect(cache, static_cast<int>(recolor) - 1);
        break;
    case R::Sepia15:
        FrameEffects::SepiaEffect(cache, 15);
        break;
    case R::Sepia10:
        FrameEffects::SepiaEffect(cache, 10);
        break;
    case R::Sepia20:
        FrameEffects::SepiaEffect(cache, 20);
        break;
    default:
        break;
    }
    if (mFrame->Contrast() != 0)
        FrameEffects::ContrastEffect(cache, platform::TruncateToInt32(mFrame->Contrast()));
    if (mFrame->FlipHorizontally())
        FrameEffects::HorizontalFlipEffect(cache);
    if (mFrame->Opacity() < 1)
        FrameEffects::SetOpacity(cache, platform::TruncateToInt32(mFrame->Opacity() * 255));
}

void PlacedFrame::DrawAlgorithm(IGraphicsContext* g, const PageCanvas* canvas, const PageWrite* commit,
                                bool exportMode, const Math::AABB* area,
                                GlobalDefs::EnumRecolorType zoneRecolor) {
    // A picture drawn for a file is drawn from the photograph as it is now, never from what the
    // screen kept of it: a cache painted at the file's size holds the proxy's pixels and hides a
    // file that has gone since.
    const bool delivered = RenderSettings::RenderingForDelivery();
    if (commit || !mImageCache || delivered) {
        const auto image = mFrame->GetImage();
        if (!image)
            return;
        double imageAspect = 0;
        double frameAspect = 0;
        const bool useHeight = CalculateUseHeight(imageAspect, frameAspect);
        const auto recolor = RecolorWithin(*mFrame, zoneRecolor);
        // An export keeps no cache, and a cache without effects only carries the crop at the
        // frame's size: an opaque photograph goes straight onto the page, resampled there once by
        // the page's own filter (a large picture's, at full resolution, on all cores).
        const bool straight = g && !commit && DrawnStraight(*mFrame, exportMode, recolor);
        double xFactor = 1;
        double yFactor = 1;
        // The photograph may have been read ahead for this draw and resampled to the frame where
        // it was read: it is only placed here.
        std::optional<PhotoReads::Ready> ready;
        if (straight)
            if (const auto fit = PhotoReads::FitOfFrameDraw(*this, exportMode, zoneRecolor, g->Fitter(),
                                                            {g->Width(), g->Height()}))
                if (const auto read = PhotoReads::OfFrameDraw(*this, exportMode, zoneRecolor))
                    ready = PhotoReads::TakenReady(*read, *fit);
        if (ready && ready->Fitted) {
            SetImageCache(nullptr);
            g->DrawPicture(*ready->Fitted, 0, 0, -1, -1, 0, 0, -1, -1);
            if (canvas)
                CalculateOversizeWarning(*canvas, area, exportMode, xFactor, yFactor);
            DrawWarningIcon(*g, mOversizeWarningRect);
            return;
        }
        const auto picture =
            ready ? ready->Picture : SourcePicture(canvas, imageAspect, xFactor, yFactor, straight);
        if (!picture) {
            // On screen one unreadable file leaves its frame empty and the rest of the page still
            // draws; a picture drawn for a file is told of it, so that its export fails the file
            // rather than deliver an empty frame.
            AppLog::Error(mFrame.get(), "Unable to read the image file " + image->FolderPath());
            RenderSettings::ReportUnreadablePhoto(image->FolderPath());
            return;
        }
        // A file's picture drawn straight may come smaller than the frame (see SourcePicture): its
        // crop is the one of the picture enlarged to cover the frame.
        const bool fromFile =
            RenderSettings::UseFullResolutionImages() && mFrame->Tilt() == 0 && !image->IsPattern();
        const auto crop = straight && fromFile
                              ? CropForCovering(picture->Width(), picture->Height(),
                                                platform::TruncateToInt32(Width() * mFrame->Scale()),
                                                platform::TruncateToInt32(Height() * mFrame->Scale()),
                                                imageAspect, useHeight)
                              : CropFor(picture->Width(), picture->Height(), imageAspect, useHeight);
        if (commit) {
            // What the frame shows changed on every view of the page.
            mFrame->SetCenterX(crop.cx, *commit);
            mFrame->SetCenterY(crop.cy, *commit);
            mFrame->PictureChanged();
            return;
        }
        const int cacheWidth = platform::TruncateToInt32(Width());
        const int cacheHeight = platform::TruncateToInt32(Height());
        if (cacheWidth < 1 || cacheHeight < 1)
            return;
        // An opaque picture whose crop lies inside it covers every pixel of the cache, so the cache
        // is not made white first: for a frame at export resolution that fill costs as much as
        // the draw. Anything else is drawn over white (or transparency) as ever.
        const bool covered = mFrame->Opacity() >= 1 && CoverCrop::Covers(*picture, crop);
        if (straight && covered) {
            SetImageCache(nullptr);
            g->DrawPicture(*picture, 0, 0, cacheWidth, cacheHeight, crop.sx, crop.sy, crop.sw, crop.sh);
            if (canvas)
                CalculateOversizeWarning(*canvas, area, exportMode, xFactor, yFactor);
            DrawWarningIcon(*g, mOversizeWarningRect);
            return;
        }
        auto cache = mFrame->Opacity() < 1 ? platform::Picture::Create(cacheWidth, cacheHeight)
                     : covered             ? platform::Picture::CreateUnfilled(cacheWidth, cacheHeight)
                                           : platform::Picture::Create(cacheWidth, cacheHeight, 32);
        auto drawnCrop = crop;
        const auto drawn = ShrunkForFrame(picture, drawnCrop, cacheWidth, cacheHeight);
        cache->Graphics()->DrawPicture(*drawn, 0, 0, cacheWidth, cacheHeight, drawnCrop.sx, drawnCrop.sy,
                                       drawnCrop.sw, drawnCrop.sh);
        ApplyEffects(*cache, recolor);
        SetImageCache(std::move(cache));
        if (canvas)
            CalculateOversizeWarning(*canvas, area, exportMode, xFactor, yFactor);
    }
    if (!g)
        return;
    if (g->CanDrawPatterns() && ImageCacheTexture()) {
        const auto texture = ImageCacheTexture();
        g->DrawPicture(*texture, 0, 0, texture->Width(), texture->Height(), 0, 0, texture->Width(),
                       texture->Height());
    } else if (mImageCache) {
        g->DrawPicture(*mImageCache, 0, 0, mImageCache->Width(), mImageCache->Height(), 0, 0,
                       mImageCache->Width(), mImageCache->Height());
    }
    // A cache made for a file is not the screen's: the screen makes its own, and its badge with it.
    if (exportMode || delivered)
        SetImageCache(nullptr);
    DrawWarningIcon(*g, mOversizeWarningRect);
}

void PlacedFrame::DrawNoCache(IGraphicsContext& g, const PageCanvas& canvas, bool exportMode,
                              const Math::AABB* area) {
    SetImageCache(nullptr);
    double imageAspect = 0;
    double frameAspect = 0;
    const bool useHeight = CalculateUseHeight(imageAspect, frameAspect);
    const auto texture = mFrame->GetImage()->Texture(platform::TruncateToInt32(Width() * mFrame->Scale()),
                                                     platform::TruncateToInt32(Height() * mFrame->Scale()));
    auto crop = CropFor(texture->Width(), texture->Height(), imageAspect, useHeight);
    if (mFrame->FlipHorizontally()) {
        crop.sx += crop.sw;
        crop.sw = -crop.sw;
    }
    const double transparency = g.Transparency();
    if (mFrame->Opacity() < 1)
        g.SetTransparency(1 - mFrame->Opacity());
    g.DrawPicture(*texture, 0, 0, platform::TruncateToInt32(Width()), platform::TruncateToInt32(Height()),
                  crop.sx, crop.sy, crop.sw, crop.sh);
    if (mFrame->Opacity() < 1)
        g.SetTransparency(transparency);
    CalculateOversizeWarning(canvas, area, exportMode, 1, 1);
    DrawWarningIcon(g, mOversizeWarningRect);
}

void PlacedFrame::DrawEmpty(IGraphicsContext& g, bool exportMode, const Math::AABB* area) {
    if (exportMode || RenderSettings::RenderingForDelivery())
        return;
    if (mImageCache)
        SetImageCache(nullptr);
    const Math::AABB whole(0, 0, Width(), Height());
    const Math::AABB& region = area ? *area : whole;
    const int x = platform::TruncateToInt32(region.Left());
    const int y = platform::TruncateToInt32(region.Top());
    const int w = platform::TruncateToInt32(region.Width);
    const int h = platform::TruncateToInt32(region.Height);
    g.SetForeColor(0xC0808080u);
    g.FillRect(x, y, w, h);
    g.SetPenSize(2);
    g.SetForeColor(0x80808080u);
    g.DrawRect(x, y, w, h);
}

void PlacedFrame::CalculateOversizeWarning(const PageCanvas& canvas, const Math::AABB* area, bool exportMode,
                                           double xFactor, double yFactor) {
    // A picture drawn for a file leaves the screen's badge as it was (it is not drawn there).
    if (!area || RenderSettings::RenderingForDelivery())
        return;
    mOversizeWarningRect.reset();
    const auto page = canvas.Page();
    const auto view = canvas.View();
    if (!page || view.CanvasWidth() <= 0 || view.CanvasHeight() <= 0)
        return;
    const double cw = view.CanvasWidth();
    const double ch = view.CanvasHeight();
    int iconSize = platform::TruncateToInt32(std::max(cw / 20, ch / 10));
    if (iconSize > 15)
        iconSize = platform::TruncateToInt32((iconSize - 15) / 4.0 + 15);

    if (exportMode)
        return;
    const auto* project = ProjectContext::Current();
    if (!project || !project->ShowsOversizeWarnings())
        return;
    if (!(iconSize + 8 < Width() && iconSize + 8 < Height()))
        return;
    const auto image = mFrame->GetImage();
    if (!image || image->IsPattern())
        return;
    if (image->OriginalWidth() <= 0 || image->OriginalHeight() <= 0)
        return;

    mFullFrameWidth = platform::TruncateToInt32(page->GetWidth() / cw * Width() * mFrame->Scale() * xFactor);
    mFullFrameHeight =
        platform::TruncateToInt32(page->GetHeight() / ch * Height() * mFrame->Scale() * yFactor);
    mFullFrameDpi = page->DPI();
    const bool oversize = image->OriginalWidth() * ImageFrame::kSharpEnlargement < mFullFrameWidth ||
                          image->OriginalHeight() * ImageFrame::kSharpEnlargement < mFullFrameHeight;
    if (!oversize)
        return;
    mOversizeWarningRect = platform::Rect{
        platform::TruncateToInt32(area->Left() + area->Width - iconSize - 4),
        platform::TruncateToInt32(area->Top() + area->Height - iconSize - 4), iconSize, iconSize};
}

std::string PlacedFrame::WarningToolTip() const {
    const auto image = mFrame->GetImage();
    if (!image || image->OriginalWidth() <= 0 || image->OriginalHeight() <= 0)
        return {};
    const double fw = mFullFrameWidth;
    const double fh = mFullFrameHeight;
    const double ow = image->OriginalWidth();
    const double oh = image->OriginalHeight();
    const auto percent = static_cast<long long>(std::floor(std::max(fw / ow - 1, fh / oh - 1) * 100));
    const auto width = static_cast<long long>(std::round(std::max(fw, ow * fh / oh)));
    const auto height = static_cast<long long>(std::round(std::max(fh, oh * fw / ow)));
    std::string text =
        Extensions::ReplaceFirst(kOversizeImageWarning, "$UPSCALE_PCT", std::to_string(percent) + "%");
    text = Extensions::ReplaceFirst(std::move(text), "$EXPORT_WIDTH", std::to_string(width));
    text = Extensions::ReplaceFirst(std::move(text), "$EXPORT_HEIGHT", std::to_string(height));
    if (mFullFrameDpi <= 0)
        return text;
    const auto [sharpWidth, sharpHeight] = ImageFrame::SharpFrame(*image, fw, fh);
    const auto inches = [&](double pixels) {
        char number[32];
        std::snprintf(number, sizeof number, "%.1f", pixels / mFullFrameDpi);
        return std::string(number);
    };
    std::string sharp = Extensions::ReplaceFirst(kSharpSize, "$SHARP_WIDTH", inches(sharpWidth));
    sharp = Extensions::ReplaceFirst(std::move(sharp), "$SHARP_HEIGHT", inches(sharpHeight));
    sharp = Extensions::ReplaceFirst(std::move(sharp), "$SHARP_PIXELS_WIDTH",
                                     std::to_string(std::llround(sharpWidth)));
    return text + Extensions::ReplaceFirst(std::move(sharp), "$SHARP_PIXELS_HEIGHT",
                                           std::to_string(std::llround(sharpHeight)));
}
