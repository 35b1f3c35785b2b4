// The link icons between the images of a group, which the grid paints itself, follow the cells as
// the bar scrolls them.
#include "images/grid/ImageGridControl.h"
#include "ui/assets/AssetWellPictures.h"

#include "imaging/drawing/TextureManager.h"
#include "ui/widgets/FlatUIScrollbar.h"

void ImageGridControl::Paint(const PaintEvent& e) {
    // The thumbnails of the cells in view are read together, before any cell asks for its own.
    Image::ReadStoredThumbs(ShownImages());
    if (const auto shown = mFirstScreenful ? ShownCells() : CellList(); !shown.empty()) {
        mFirstScreenful = false;
        std::vector<Image::ThumbWanted> wanted;
        for (const auto& cell : shown)
            if (const auto thumbnail = std::dynamic_pointer_cast<GridThumbnailDataTemplate>(cell))
                if (auto want = thumbnail->ThumbWantedNow())
                    wanted.push_back(std::move(*want));
        Image::DecodeThumbsTogether(wanted);
    }
    const GridThumbnailDataTemplate::FitBudget budget(kFitsPerPaint);
    ThumbnailGridControl::Paint(e);
    MakeRestAfterScreenful();
}

void ImageGridControl::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    PaintLinks(g);
}

void ImageGridControl::PaintLinks(IGraphicsContext& g) {
    if (LayoutMode == 0)
        PaintLinksGrid(g);
    else
        PaintLinksSingleRow(g);
}

namespace {

// Every link icon at its own size, each point moved by (dx, dy); the context's clip cuts what
// lies outside.
void DrawLinks(IGraphicsContext& g, const std::vector<platform::Point>& points, int dx, int dy) {
    const auto icon = AssetLibrary::LinkIcon();
    if (!icon || points.empty())
        return;
    const auto texture = TextureManager::GetTexture(icon, 0xFF000000, -1, -1);
    const int w = texture->Width();
    const int h = texture->Height();
    for (const auto& p : points)
        g.DrawPicture(*texture, p.X + dx, p.Y + dy, w, h, 0, 0, w, h);
}

} // namespace

void ImageGridControl::PaintLinksGrid(IGraphicsContext& g) {
    DrawLinks(g, mLinkPositions, 0, -Scrollbar()->Value());
}

void ImageGridControl::PaintLinksSingleRow(IGraphicsContext& g) {
    DrawLinks(g, mLinkPositions, -Scrollbar()->Value(), 0);
}
