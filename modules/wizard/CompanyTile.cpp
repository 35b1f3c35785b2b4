#include "modules/wizard/CompanyTile.h"

#include "modules/wizard/CataloguePicture.h"
#include "persistence/settings/CatalogueRecords.h"
#include "platform/Picture.h"

std::shared_ptr<CompanyTile> CompanyTile::ForLab(const Company& lab) {
    auto logo =
        lab.ImageUrl.empty() ? nullptr : CataloguePicture::Open(CataloguePicture::kLogosFolder, lab.Id());
    return std::make_shared<CompanyTile>(std::move(logo), lab.Name);
}

CompanyTile::CompanyTile(std::shared_ptr<platform::Picture> icon, const std::string& name)
    : TileBoxTile(name), mIcon(std::move(icon)) {
    SetBackColor(0xFFFFFF);
}

void CompanyTile::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    if (mIcon)
        g.DrawPicture(*mIcon, 0, -kIconShift, Width(), Height(), 0, 0, mIcon->Width(), mIcon->Height());
}
