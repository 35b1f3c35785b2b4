#pragma once
// The tile of one ordering-service album size: on grey, a light rectangle shaped like one page of
// the spread, 100 pixels on its long side, centred above the caption bar, which holds the size's
// name. A size without a height or a page width draws no shape.
#include "ui/lists/TileBoxTile.h"

#include <memory>
#include <optional>

class PrintSize;

class AlbumSizeTile : public TileBoxTile {
public:
    static constexpr int kShapeSide = 100;
    static constexpr platform::Colour kBackColor = 0xB3B3B3;
    static constexpr platform::Colour kShapeColor = 0xCFCFCF;

    explicit AlbumSizeTile(std::shared_ptr<PrintSize> size);

    const std::shared_ptr<PrintSize>& Size() const { return mSize; }
    // Where the page shape lies in a tile of that size; nothing for a size without a shape.
    static std::optional<platform::Rect> PageShape(const PrintSize& size, platform::Size tile);

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    std::shared_ptr<PrintSize> mSize;
};
