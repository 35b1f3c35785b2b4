#pragma once
// The tile of one ordering-service cover for an album size: the cover's thumbnail over the whole
// tile, or without one a sketch: the book, 100 pixels on its long side, in the cover material
// pattern, and on it the cover in light grey, either a window centred on the book or the front
// cover against the book's right edge. The caption bar holds the cover's name.
//
// A book or cover without a size draws no sketch, or the book alone, rather than dividing by 0.
#include "ui/lists/TileBoxTile.h"

#include <memory>
#include <optional>

class PrintSize;
namespace platform {
class Picture;
}

class CoverTile : public TileBoxTile {
public:
    inline static constexpr const char* kMaterialPatternFile = "CoverMaterialPattern.png";
    static constexpr int kBookSide = 100;
    static constexpr platform::Colour kBackColor = 0xB3B3B3;
    static constexpr platform::Colour kBookOutline = 0x727272;
    static constexpr platform::Colour kCoverColor = 0xF2F2F2;

    // Where the sketch's book and cover lie in a tile.
    struct Sketch {
        platform::Rect Book;
        std::optional<platform::Rect> Cover;
    };
    // Nothing when the book has no size.
    static std::optional<Sketch> SketchOf(const PrintSize& cover, const PrintSize& book, platform::Size tile);

    // The cover first, the album's page size second. A cover with a thumbnail address shows the
    // thumbnail the catalogue keeps for it, when that file can be read.
    CoverTile(std::shared_ptr<PrintSize> cover, std::shared_ptr<PrintSize> book);

    const std::shared_ptr<PrintSize>& Cover() const { return mCover; }
    const std::shared_ptr<PrintSize>& Book() const { return mBook; }
    const std::shared_ptr<platform::Picture>& Icon() const { return mIcon; }

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    std::shared_ptr<PrintSize> mCover;
    std::shared_ptr<PrintSize> mBook;
    std::shared_ptr<platform::Picture> mIcon;
};
