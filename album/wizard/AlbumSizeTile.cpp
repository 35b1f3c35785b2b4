#include "album/wizard/AlbumSizeTile.h"

#include "persistence/settings/PrintSize.h"
#include "platform/Numbers.h"

#include <cmath>

AlbumSizeTile::AlbumSizeTile(std::shared_ptr<PrintSize> size)
    : TileBoxTile(size ? size->Name : std::string()), mSize(std::move(size)) {
    SetBackColor(kBackColor);
}

std::optional<platform::Rect> AlbumSizeTile::PageShape(const PrintSize& size, platform::Size tile) {
    // One page of the spread that Width spans.
    const double page = size.Width() / 2;
    const double height = size.Height();
    if (!std::isfinite(page) || !std::isfinite(height) || page <= 0 || height <= 0)
        return std::nullopt;
    int w = kShapeSide;
    int h = kShapeSide;
    if (height < page)
        h = platform::TruncateToInt32(kShapeSide * height / page);
    else
        w = platform::TruncateToInt32(kShapeSide * page / height);
    return platform::Rect{platform::TruncateToInt32(tile.Width / 2.0 - w / 2.0),
                          platform::TruncateToInt32((tile.Height - kCaptionBarHeight) / 2.0 - h / 2.0), w, h};
}

void AlbumSizeTile::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    if (!mSize)
        return;
    if (const auto shape = PageShape(*mSize, {Width(), Height()})) {
        g.SetForeColor(kShapeColor);
        g.FillRect(shape->Left, shape->Top, shape->Width, shape->Height);
    }
}
