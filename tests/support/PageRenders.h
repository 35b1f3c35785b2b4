#pragma once
// A page as a delivered file of it should show it, small (support/DeliveredFiles.h compares the
// two), two ways:
//  - RenderedPage: drawn as the program's canvas draws it, from its photographs' proxies, with
//    none of the canvas's on-screen marks;
//  - PageFromItsPhotographs and PutTogether: put together here, not by the program's drawing:
//    the page's colour, then in each frame the part of its photograph's own pixels that the
//    frame's crop centre and zoom choose, the photograph covering the frame. A fault in how the
//    program crops, places or draws a photograph moves a delivered file away from this picture,
//    where it would move the canvas's render along with the file.
#include "canvas/design/OrvixCanvas.h"
#include "imaging/helpers/LargePictureObject.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/project/Image.h"
#include "platform/Picture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace testsupport {

// The page `width` pixels wide, in its proportions; nothing when it has no area.
inline std::shared_ptr<platform::Picture> RenderedPage(const std::shared_ptr<CanvasContent>& page,
                                                       int width) {
    const auto canvas = std::make_shared<OrvixCanvas>();
    canvas->SetPage(page);
    canvas->SetExportMode(true);
    const auto picture = canvas->RenderToImage(width, -1);
    canvas->Close();
    return picture ? picture->GetHostPicture() : nullptr;
}

// A photograph in a frame: the frame's place in the picture (pixels), and the crop centre
// (fractions of the photograph as it covers the frame) and zoom the frame keeps.
struct PlacedPhotograph {
    std::shared_ptr<const platform::Picture> photo;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double centreX = 0.5;
    double centreY = 0.5;
    double zoom = 1;
};

// A picture of width x height in `paper` (0xRRGGBB) with each photograph laid into its frame, in
// order: the part of it that covers the frame (the whole of its shorter way, less the zoom), at
// the crop centre kept within the photograph; each pixel the mean of the photograph's pixels under
// it, or where the photograph is enlarged, the blend of the four nearest.
inline std::shared_ptr<platform::Picture> PutTogether(int width, int height, std::uint32_t paper,
                                                      const std::vector<PlacedPhotograph>& frames) {
    const auto picture = platform::Picture::Create(width, height);
    for (int y = 0; y < height; ++y)
        std::fill_n(picture->Row(y), width, 0xFF000000u | paper);
    for (const auto& frame : frames) {
        const auto& photo = *frame.photo;
        const int pw = photo.Width();
        const int ph = photo.Height();
        if (!(frame.width > 0 && frame.height > 0) || pw <= 0 || ph <= 0)
            continue;
        const double photoAspect = static_cast<double>(pw) / ph;
        const double frameAspect = frame.width / frame.height;
        const double zoom = frame.zoom > 0 ? frame.zoom : 1.0;
        double partWide = 1 / zoom;
        double partHigh = 1 / zoom;
        if (photoAspect > frameAspect)
            partWide *= frameAspect / photoAspect;
        else
            partHigh *= photoAspect / frameAspect;
        const double partLeft = std::clamp(frame.centreX - partWide / 2, 0.0, std::max(0.0, 1 - partWide));
        const double partTop = std::clamp(frame.centreY - partHigh / 2, 0.0, std::max(0.0, 1 - partHigh));
        // Photograph pixels per picture pixel.
        const double stepX = partWide * pw / frame.width;
        const double stepY = partHigh * ph / frame.height;
        const bool enlarged = stepX < 1 || stepY < 1;
        const auto channel = [&](int x, int y, int c) {
            return static_cast<double>(
                (photo.Row(std::clamp(y, 0, ph - 1))[std::clamp(x, 0, pw - 1)] >> (8 * c)) & 0xFF);
        };
        const int x0 = std::max(0, static_cast<int>(std::lround(frame.left)));
        const int y0 = std::max(0, static_cast<int>(std::lround(frame.top)));
        const int x1 = std::min(width, static_cast<int>(std::lround(frame.left + frame.width)));
        const int y1 = std::min(height, static_cast<int>(std::lround(frame.top + frame.height)));
        for (int y = y0; y < y1; ++y) {
            // Where the pixel's top edge falls in the photograph's pixels.
            const double v = (partTop + (y - frame.top) / frame.height * partHigh) * ph;
            std::uint32_t* to = picture->Row(y);
            for (int x = x0; x < x1; ++x) {
                const double u = (partLeft + (x - frame.left) / frame.width * partWide) * pw;
                double mean[3] = {};
                if (enlarged) {
                    const double cu = u + stepX / 2 - 0.5;
                    const double cv = v + stepY / 2 - 0.5;
                    const int iu = static_cast<int>(std::floor(cu));
                    const int iv = static_cast<int>(std::floor(cv));
                    const double fu = cu - iu;
                    const double fv = cv - iv;
                    for (int c = 0; c < 3; ++c)
                        mean[c] = (channel(iu, iv, c) * (1 - fu) + channel(iu + 1, iv, c) * fu) * (1 - fv) +
                                  (channel(iu, iv + 1, c) * (1 - fu) + channel(iu + 1, iv + 1, c) * fu) * fv;
                } else {
                    const int fromColumn = std::clamp(static_cast<int>(std::floor(u)), 0, pw - 1);
                    const int toColumn =
                        std::clamp(static_cast<int>(std::ceil(u + stepX)), fromColumn + 1, pw);
                    const int fromRow = std::clamp(static_cast<int>(std::floor(v)), 0, ph - 1);
                    const int toRow = std::clamp(static_cast<int>(std::ceil(v + stepY)), fromRow + 1, ph);
                    for (int py = fromRow; py < toRow; ++py)
                        for (int px = fromColumn; px < toColumn; ++px)
                            for (int c = 0; c < 3; ++c)
                                mean[c] += channel(px, py, c);
                    for (double& m : mean)
                        m /= static_cast<double>(toRow - fromRow) * (toColumn - fromColumn);
                }
                std::uint32_t colour = 0xFF000000u;
                for (int c = 0; c < 3; ++c)
                    colour |= static_cast<std::uint32_t>(std::lround(std::clamp(mean[c], 0.0, 255.0)))
                              << (8 * c);
                to[x] = colour;
            }
        }
    }
    return picture;
}

// The photograph's own pixels: its proxy as the test made it, else its file as the platform
// decodes it; nothing when neither is there.
inline std::shared_ptr<const platform::Picture> OwnPixels(const Image& image) {
    if (const auto proxy = image.Proxy())
        return proxy;
    const std::string bytes = ReadFile(image.FolderPath());
    if (bytes.empty())
        return nullptr;
    return platform::Picture::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// The page `width` pixels wide put together from its photographs' own pixels, in frames where
// the page's zones (page fractions) and each zone's layout put them, the page laid out by drawing
// it once for the screen on a `Canvas` (the kind of canvas that shows the page), which also tells
// its height at that width. Only plain frames can be put together here (no tilt, mirror, opacity,
// contrast or recolour, no item on the page but zones): anything else fails the test that asks,
// with nothing returned. A zone whose frames are placed in a space of their own (a collage's rows)
// is not for this: put its photographs together with PutTogether.
template <typename Canvas = OrvixCanvas>
std::shared_ptr<platform::Picture> PageFromItsPhotographs(const std::shared_ptr<CanvasContent>& page,
                                                          int width) {
    const auto canvas = std::make_shared<Canvas>();
    canvas->SetPage(page);
    // Drawn on the canvas at that width, the canvas's placement of the zones stays laid out there to
    // be read below (a render to a picture would lay out a placement of its own).
    canvas->ScaleToWidth(width, true);
    if (canvas->Width() < 1 || canvas->Height() < 1) {
        ADD_FAILURE() << "the page has no area";
        return nullptr;
    }
    const auto laidOut = std::make_shared<ImageHelper::LargePictureObject>(canvas->Width(), canvas->Height(),
                                                                           ImageHelper::ImageFormatRGB);
    canvas->Draw(*laidOut, nullptr);
    // Each zone as the canvas laid it out: its placement there.
    std::vector<std::shared_ptr<PlacedZone>> placed;
    for (const auto& item : page->Children())
        if (const auto zone = std::dynamic_pointer_cast<DropZone>(item))
            placed.push_back(canvas->Items().Placing(zone));
    canvas->Close();
    const int w = laidOut->Width();
    const int h = laidOut->Height();
    if (placed.size() != page->Children().size()) {
        ADD_FAILURE() << "the page holds an item other than photographs";
        return nullptr;
    }
    std::vector<PlacedPhotograph> frames;
    for (const auto& placedZone : placed) {
        if (placedZone->ImageFrames().empty())
            continue;
        if (!(placedZone->Width() > 0 && placedZone->Height() > 0)) {
            ADD_FAILURE() << "a zone was not laid out";
            return nullptr;
        }
        const auto& zone = placedZone->Zone();
        // A frame's place within its zone, as the zone's layout left it.
        const double zoneLeft = zone->LeftPercent() * w;
        const double zoneTop = zone->TopPercent() * h;
        const double acrossZone = zone->WidthPercent() * w / placedZone->Width();
        const double downZone = zone->HeightPercent() * h / placedZone->Height();
        for (const auto& placedFrame : placedZone->ImageFrames()) {
            const auto frame = placedFrame ? placedFrame->Frame() : nullptr;
            const auto image = frame ? frame->GetImage() : nullptr;
            auto photo = image ? OwnPixels(*image) : nullptr;
            if (!photo) {
                ADD_FAILURE() << "a frame's photograph has no pixels here";
                return nullptr;
            }
            using GlobalDefs::EnumRecolorType;
            const auto recolour =
                frame->RecolorType() == EnumRecolorType::None ? zone->RecolorType() : frame->RecolorType();
            if (frame->Tilt() != 0 || frame->FlipHorizontally() || frame->Opacity() != 1.0 ||
                frame->Contrast() != 0 ||
                (recolour != EnumRecolorType::None && recolour != EnumRecolorType::NoRecolor)) {
                ADD_FAILURE() << "a frame is not plain: tilt " << frame->Tilt() << ", mirrored "
                              << frame->FlipHorizontally() << ", opacity " << frame->Opacity()
                              << ", contrast " << frame->Contrast() << ", recoloured "
                              << static_cast<int>(recolour);
                return nullptr;
            }
            frames.push_back({std::move(photo), zoneLeft + placedFrame->Left() * acrossZone,
                              zoneTop + placedFrame->Top() * downZone, placedFrame->Width() * acrossZone,
                              placedFrame->Height() * downZone, frame->CenterX(), frame->CenterY(),
                              frame->Scale()});
        }
    }
    return PutTogether(w, h, page->GetBackgroundColor().value & 0xFFFFFFu, frames);
}

} // namespace testsupport
