#pragma once
// The box behind the design canvas standing for the whole cover of an ordering-service album:
// the cover material tiled over it, outlined. The album designer view places and shows it. The
// material is tiled once per size of the box into a kept picture that every repaint draws.
// Main thread only.
#include "ui/core/FlatUIObject.h"

#include <memory>

namespace platform {
class Picture;
}

class CoverMaterialBox : public FlatUIObject {
public:
    inline static constexpr platform::Colour kOutline = 0x727272;

    // The material at the box's size when last painted; nullptr before the first paint.
    const std::shared_ptr<platform::Picture>& CachedMaterial() const { return mCachedMaterial; }

protected:
    // Nothing for a box without width or height.
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    std::shared_ptr<platform::Picture> mCachedMaterial;
};
