#include "album/wizard/CoverTile.h"

#include "core/extensions/PatternTiling.h"
#include "modules/wizard/CataloguePicture.h"
#include "persistence/settings/PrintSize.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/assets/ShippedIcons.h"

namespace {

int Int(double value) {
    return platform::TruncateToInt32(value);
}

} // namespace

CoverTile::CoverTile(std::shared_ptr<PrintSize> cover, std::shared_ptr<PrintSize> book)
    : TileBoxTile(cover ? cover->Name : std::string()), mCover(std::move(cover)), mBook(std::move(book)) {
    if (mCover && !mCover->ThumbUrl.empty())
        mIcon = CataloguePicture::Open(CataloguePicture::kThumbnailsFolder, mCover->Id());
    SetBackColor(kBackColor);
}

std::optional<CoverTile::Sketch> CoverTile::SketchOf(const PrintSize& cover, const PrintSize& book,
                                                     platform::Size tile) {
    const double bookWidth = cover.BookWidth(&book);
    const double bookHeight = cover.BookHeight(&book);
    if (bookWidth <= 0 || bookHeight <= 0)
        return std::nullopt;
    const bool windowed = cover.IsWindowed(&book);
    const bool landscape = bookHeight < bookWidth;
    const int bw = landscape ? kBookSide : Int(kBookSide * bookWidth / bookHeight);
    const int bh = landscape ? Int(kBookSide * bookHeight / bookWidth) : kBookSide;
    const double middleY = (tile.Height - kCaptionBarHeight) / 2.0;
    Sketch sketch;
    sketch.Book = {Int(tile.Width / 2.0 - bw / 2.0), Int(middleY - bh / 2.0), bw, bh};

    const double pw = cover.PixelWidth();
    const double ph = cover.PixelHeight();
    if (pw <= 0 || ph <= 0)
        return sketch;
    int cw = 0;
    int ch = 0;
    if (landscape) {
        cw = Int(kBookSide * pw / bookWidth);
        ch = windowed ? Int(cw * ph / pw) : bh;
    } else {
        ch = windowed ? Int(kBookSide * ph / bookHeight) : bh;
        cw = Int(ch * pw / ph);
    }
    // A window lies centred on the book; a whole cover is the front, against the book's right edge.
    const int left =
        windowed ? Int(tile.Width / 2.0 - cw / 2.0) : Int(tile.Width / 2.0 - bw / 2.0 + (bw - cw));
    sketch.Cover = platform::Rect{left, Int(middleY - ch / 2.0), cw, ch};
    return sketch;
}

void CoverTile::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    if (mIcon) {
        g.DrawPicture(*mIcon, 0, 0, Width(), Height(), 0, 0, mIcon->Width(), mIcon->Height());
        return;
    }
    if (!mCover || !mBook)
        return;
    const auto sketch = SketchOf(*mCover, *mBook, {Width(), Height()});
    if (!sketch)
        return;
    const auto& book = sketch->Book;
    if (const auto material = AssetLibrary::KeptShipped(kMaterialPatternFile))
        Extensions::DrawPattern(&g, material.get(), book.Left, book.Top, book.Width, book.Height);
    g.SetForeColor(kBookOutline);
    g.DrawRect(book.Left, book.Top, book.Width, book.Height);
    if (const auto& cover = sketch->Cover) {
        g.SetForeColor(kCoverColor);
        g.FillRect(cover->Left, cover->Top, cover->Width, cover->Height);
    }
}
