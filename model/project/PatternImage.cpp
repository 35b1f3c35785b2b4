#include "model/project/PatternImage.h"

#include "core/drawing/HostGraphicsContext.h"
#include "core/extensions/PatternTiling.h"
#include "model/project/ProjectContext.h"
#include "platform/Picture.h"

#include <algorithm>

PatternImage::PatternImage(PictureRef proxy, PictureRef thumb, const Guid& id) : Image(StoredNowhere{}, id) {
    SetThumb(std::move(thumb));
    SetProxy(std::move(proxy));
    if (const auto& held = Proxy())
        SetOriginalSize(held->Width(), held->Height());
    SetFileName(kFileName);
}

const std::string& PatternImage::GetColorProfile() const {
    if (const auto& profile = RegisteredServices().SRGBProfile)
        return profile();
    return kNoData;
}

std::shared_ptr<platform::Picture> PatternImage::ProxyPicture() const {
    if (!Proxy())
        if (const auto* context = ProjectContext::Current())
            const_cast<PatternImage&>(*this).SetProxy(context->LoadPattern(Id()));
    return Proxy();
}

std::shared_ptr<platform::Picture> PatternImage::Picture(int width, int height) const {
    auto tiled = platform::Picture::Create(std::max(width, 1), std::max(height, 1));
    const auto pattern = ProxyPicture();
    HostGraphicsContext g(tiled->Graphics());
    Extensions::DrawPattern(&g, pattern.get(), 0, 0, width, height);
    return tiled;
}
