#pragma once
// The tile of one ordering-service lab: the lab's logo stretched over the white tile and shifted
// 12 pixels up, under the lab's name in the caption bar. Without a logo the tile is white with
// the name alone.
#include "ui/lists/TileBoxTile.h"

#include <memory>
#include <string>

namespace platform {
class Picture;
}

class Company;

class CompanyTile : public TileBoxTile {
public:
    static constexpr int kIconShift = 12;

    // The lab's tile with the logo the catalogue synchronisation stored for it; a lab without a
    // logo address reads no file, and a logo that cannot be read shows none.
    static std::shared_ptr<CompanyTile> ForLab(const Company& lab);

    CompanyTile(std::shared_ptr<platform::Picture> icon, const std::string& name);

    const std::shared_ptr<platform::Picture>& Icon() const { return mIcon; }
    const std::string& Name() const { return Caption(); }

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    std::shared_ptr<platform::Picture> mIcon;
};
