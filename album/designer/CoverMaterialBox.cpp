#include "album/designer/CoverMaterialBox.h"

#include "core/drawing/HostGraphicsContext.h"
#include "core/extensions/PatternTiling.h"
#include "platform/Picture.h"
#include "ui/assets/DesignViewPictures.h"

void CoverMaterialBox::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    const int w = Width();
    const int h = Height();
    if (w < 1 || h < 1)
        return;
    if (!mCachedMaterial || mCachedMaterial->Width() != w || mCachedMaterial->Height() != h) {
        auto material = platform::Picture::Create(w, h);
        HostGraphicsContext context(material->Graphics());
        const auto pattern = AssetLibrary::CoverMaterialPattern();
        Extensions::DrawPattern(&context, pattern.get(), 0, 0, w, h);
        context.SetForeColor(kOutline);
        context.DrawRect(0, 0, w, h);
        mCachedMaterial = std::move(material);
    }
    g.DrawPicture(*mCachedMaterial, 0, 0, w, h, 0, 0, w, h);
}
