#include "modules/chrome/ModulePointer.h"

#include "imaging/drawing/TextureManager.h"
#include "platform/Picture.h"
#include "ui/assets/ChromePictures.h"

ModulePointer::ModulePointer() {
    if (const auto rim = AssetLibrary::ModuleArrowShadow()) {
        SetWidth(rim->Width());
        SetHeight(rim->Height());
    }
}

void ModulePointer::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    const auto rimPicture = AssetLibrary::ModuleArrowShadow();
    const auto arrowPicture = AssetLibrary::ModuleArrowBase();
    if (!rimPicture || !arrowPicture)
        return;
    const auto rim = TextureManager::GetTexture(rimPicture, kRimColor, -1, -1);
    const auto arrow = TextureManager::GetTexture(arrowPicture, kArrowColor, -1, -1);
    g.DrawPicture(*rim, static_cast<int>(Width() / 2.0 - rim->Width() / 2.0), 0, rim->Width(), rim->Height(),
                  0, 0, -1, -1);
    g.DrawPicture(*arrow, static_cast<int>(Width() / 2.0 - arrow->Width() / 2.0), -1, arrow->Width(),
                  arrow->Height(), 0, 0, -1, -1);
}
