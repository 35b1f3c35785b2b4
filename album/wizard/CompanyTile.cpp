#include "album/wizard/CompanyTile.h"

#include "platform/Picture.h"

CompanyTile::CompanyTile(std::shared_ptr<platform::Picture> icon, const std::string& name)
    : TileBoxTile(name), mIcon(std::move(icon)) {
    SetBackColor(0xFFFFFF);
}

void CompanyTile::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    if (mIcon)
        g.DrawPicture(*mIcon, 0, -kIconShift, Width(), Height(), 0, 0, mIcon->Width(), mIcon->Height());
}
