#include "model/project/PhotoReads.h"

#include "core/drawing/RenderSettings.h"
#include "model/project/Image.h"
#include "model/project/ProjectContext.h"

namespace PhotoReads {

namespace {
// The read-ahead the calling thread's draws take their files' pictures from.
thread_local Ahead* tAhead = nullptr;
} // namespace

std::optional<Read> Planned(const Image& image, int width, int height, bool decoded) {
    if (!RenderSettings::UseFullResolutionImages())
        return std::nullopt;
    const auto& services = Image::RegisteredServices();
    if (decoded ? !services.LoadDecodedPicture || image.IsPattern() : !services.LoadFullPicture)
        return std::nullopt;
    const auto* project = ProjectContext::Current();
    return Read{decoded, image.FolderPath(), project ? project->ExportProfile() : std::string(), width,
                height};
}

std::shared_ptr<platform::Picture> Make(const Read& read) {
    // A read made on a worker for a render at full resolution loads as that render would: the
    // enlarging of a picture smaller than its box takes the export's filter.
    const RenderSettings::ThreadFullResolutionScope fullResolution;
    const auto& services = Image::RegisteredServices();
    const auto& load = read.Decoded ? services.LoadDecodedPicture : services.LoadFullPicture;
    return load ? load(read.Path, read.Profile, read.Width, read.Height) : nullptr;
}

Ready MakeReady(const Read& read, const Fit& fit) {
    Ready ready{Make(read), nullptr};
    if (!ready.Picture || !fit.Crop || !fit.Fitter)
        return ready;
    const auto source = fit.Crop->Source(*ready.Picture);
    if (!source)
        return ready;
    // Resampled at full resolution, as the render that planned it draws.
    const RenderSettings::ThreadFullResolutionScope fullResolution;
    ready.Fitted = fit.Fitter(*ready.Picture, *source, fit.Size, fit.Bound);
    if (ready.Fitted)
        ready.Picture = nullptr;
    return ready;
}

std::shared_ptr<platform::Picture> Taken(const Read& read) {
    if (tAhead)
        if (auto taken = tAhead->Take(read, nullptr))
            return std::move(taken->Picture);
    return Make(read);
}

std::optional<Ready> TakenReady(const Read& read, const Fit& fit) {
    return tAhead ? tAhead->Take(read, &fit) : std::nullopt;
}

bool ComesFitted(const Read& read, const Fit& fit) {
    return tAhead && tAhead->ComesFitted(read, fit);
}

AheadScope::AheadScope(Ahead& ahead) : mOuter(tAhead) {
    tAhead = &ahead;
}

AheadScope::~AheadScope() {
    tAhead = mOuter;
}

} // namespace PhotoReads
