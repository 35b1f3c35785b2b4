// The image layer of a frame for the layered export, in the pixels of the view it is placed on.
#include "core/drawing/RenderSettings.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "model/page/FrameEffects.h"
#include "model/page/ImageFrame.h"
#include "model/page/PlacedFrame.h"
#include "model/project/Image.h"
#include "model/project/ProjectContext.h"
#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

// "r_" and the photo's name with ".jpg", numbered when taken, inside the export's folder. The
// photo's name comes from data, so only its last component's stem is used.
std::filesystem::path TiltedCopyPath(const std::filesystem::path& folder, const std::string& fileName) {
    std::string stem = std::filesystem::path(fileName).filename().stem().string();
    if (stem.empty() || stem == "." || stem == "..")
        stem = "image";
    std::error_code error;
    for (int n = 1;; ++n) {
        std::string name = "r_";
        name += stem;
        if (n > 1)
            name.append("_").append(std::to_string(n));
        name += ".jpg";
        const auto path = folder / name;
        if (!std::filesystem::exists(path, error))
            return path;
    }
}

std::pair<int, int> RecolorLayers(GlobalDefs::EnumRecolorType type) {
    using R = GlobalDefs::EnumRecolorType;
    switch (type) {
    case R::Grayscale1:
        return {4, 0};
    case R::Grayscale2:
        return {3, 0};
    case R::Grayscale3:
        return {2, 0};
    case R::Grayscale4:
        return {1, 0};
    case R::Sepia15:
        return {0, 2};
    case R::Sepia10:
        return {0, 1};
    case R::Sepia20:
        return {0, 3};
    default:
        return {0, 0};
    }
}

} // namespace

ImageDescriptor PlacedFrame::GetDescriptor(const PageDescriptorOptions& options,
                                           GlobalDefs::EnumRecolorType zoneRecolor, int pageDpi) {
    const auto image = mFrame->GetImage();
    if (!image)
        throw FException("Frame " + mFrame->Id().GuidString() + " has no image for its layer");
    double imageAspect = 0;
    double frameAspect = 0;
    const bool useHeight = CalculateUseHeight(imageAspect, frameAspect);
    const double w = Width();
    const double h = Height();
    const double s = mFrame->Scale();

    std::shared_ptr<platform::Picture> working;
    double pw = image->OriginalWidth();
    double ph = image->OriginalHeight();
    if (mFrame->Tilt() != 0) {
        if (image->Width() < w * s) {
            const auto source = image->Picture(image->Width(), image->Height());
            if (!source)
                throw FException("Unable to read the image file " + image->FolderPath());
            const auto tilted = FrameEffects::TiltAndCrop(source, mFrame->Tilt());
            working = platform::Picture::Create(
                std::max(1, platform::TruncateToInt32(tilted->Width() * w * s / image->Width())),
                std::max(1, platform::TruncateToInt32(tilted->Height() * h * s / image->Height())));
            working->Graphics()->DrawPicture(*tilted, 0, 0, working->Width(), working->Height(), 0, 0,
                                             tilted->Width(), tilted->Height());
        } else {
            const auto source =
                image->Picture(platform::TruncateToInt32(w * s), platform::TruncateToInt32(h * s));
            if (!source)
                throw FException("Unable to read the image file " + image->FolderPath());
            working = FrameEffects::TiltAndCrop(source, mFrame->Tilt());
        }
        pw = working->Width();
        ph = working->Height();
    }

    double k = 0;
    int coverWidth = 0;
    int coverHeight = 0;
    if (useHeight) {
        coverHeight = platform::TruncateToInt32(h * s);
        k = ph > 0 ? coverHeight / ph : 0;
        coverWidth = platform::TruncateToInt32(k * pw);
    } else {
        coverWidth = platform::TruncateToInt32(w * s);
        k = pw > 0 ? coverWidth / pw : 0;
        coverHeight = platform::TruncateToInt32(k * ph);
    }
    const double cx = ClampedCentre(coverWidth, w, mFrame->CenterX(), mShiftCenterX);
    const double cy = ClampedCentre(coverHeight, h, mFrame->CenterY(), mShiftCenterY);
    const int left = coverWidth > 0 ? platform::TruncateToInt32(pw * cx - (w / 2) * (pw / coverWidth)) : 0;
    const int top = coverHeight > 0 ? platform::TruncateToInt32(ph * cy - (h / 2) * (ph / coverHeight)) : 0;

    ImageDescriptor layer;
    layer.MaskArea = GetBoundingCoordinates();
    layer.FilePath = image->FolderPath();
    layer.Name = image->FileName();
    layer.FlipHorizontally = mFrame->FlipHorizontally();
    // Rounded: 0.29 is 29 percent, although 0.29 x 100 falls just short of 29 in binary.
    layer.Opacity = static_cast<int>(std::lround(std::clamp(mFrame->Opacity(), 0.0, 1.0) * 100));
    layer.Zoom = k * 100;
    layer.yOffset = -(top * k);

    if (mFrame->Tilt() != 0) {
        if (options.OutputFolder.empty())
            throw FException("The layered export has no folder for the tilted copy of " + image->FileName());
        if (pageDpi <= 0)
            throw FException("The tilted copy of " + image->FileName() + " needs the page its frame is on");
        const auto target = TiltedCopyPath(options.OutputFolder, image->FileName());
        // Export pixels are in the export profile; screen pixels still in the photo's own.
        auto* project = ProjectContext::Current();
        const std::string exportProfile =
            project && RenderSettings::UseFullResolutionImages() ? project->ExportProfile() : std::string();
        const std::string profile = exportProfile.empty() ? image->GetColorProfile() : exportProfile;
        const bool written = options.WriteJpeg ? options.WriteJpeg(target, *working, profile, pageDpi, 100)
                                               : working->Save(platform::FolderItem(target),
                                                               platform::Picture::FileFormat::JPEG, 100);
        if (!written)
            throw FException("Unable to write the tilted copy " + target.string());
        layer.FilePath = target.string();
        layer.Name = target.filename().string();
    }

    layer.xOffset = mFrame->FlipHorizontally() ? -((pw * k - w) - left * k) : -(left * k);

    auto recolor = mFrame->RecolorType();
    if (recolor == GlobalDefs::EnumRecolorType::None)
        recolor = zoneRecolor;
    std::tie(layer.BlackAndWhite, layer.Sepia) = RecolorLayers(recolor);
    return layer;
}
