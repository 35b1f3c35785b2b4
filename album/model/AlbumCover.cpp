#include "album/model/AlbumCover.h"

#include "album/model/Album.h"
#include "core/reflection/PropertyDeclarations.h"
#include "platform/Picture.h"

AlbumCover::AlbumCover(PersistenceManager& engine) : AlbumCover(engine, Guid()) {}

AlbumCover::AlbumCover(PersistenceManager& engine, const Guid& projectItemId)
    : AlbumPage(engine, projectItemId) {
    SetPageType(kTypeCover);
}

const Introspection::TypeInfo& AlbumCover::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info("AlbumCover", &AlbumPage::ClassInfo(), {{"table", "Page"}}, {},
                               StoredFactory<AlbumCover>());
    return info;
}

int AlbumCover::GetWidth() const {
    const auto album = ParentAlbum();
    if (!album)
        return 0;
    if (const auto picture = album->CoverImage())
        return picture->Width();
    const auto cover = album->CoverSize();
    return cover ? cover->PixelWidth() : 0;
}

int AlbumCover::GetHeight() const {
    const auto album = ParentAlbum();
    if (!album)
        return 0;
    if (const auto picture = album->CoverImage())
        return picture->Height();
    const auto cover = album->CoverSize();
    return cover ? cover->PixelHeight() : 0;
}

bool AlbumCover::IsWindowed() const {
    const auto album = ParentAlbum();
    if (!album)
        return false;
    const auto cover = album->CoverSize();
    return cover && cover->IsWindowed(album->PrintSize().get());
}

int AlbumCover::OuterWidth() const {
    if (!IsWindowed())
        return GetWidth();
    const auto album = ParentAlbum();
    return album->CoverSize()->BookWidth(album->PrintSize().get());
}

int AlbumCover::OuterHeight() const {
    if (!IsWindowed())
        return GetHeight();
    const auto album = ParentAlbum();
    return album->CoverSize()->BookHeight(album->PrintSize().get());
}

SpreadDescriptor AlbumCover::GetDescriptor(const PageDescriptorOptions& options,
                                           const std::vector<std::shared_ptr<PlacedItem>>& items) {
    auto spread = AlbumPage::GetDescriptor(options, items);
    const auto album = ParentAlbum();
    if (!options.ExportCoverTemplate || !album || !album->CoverImage())
        return spread;
    const int width = GetWidth();
    const int height = GetHeight();
    const CornerArray wholePage{{{0, height}, {width, height}, {width, 0}, {0, 0}}};
    // The template layer goes into the first area; a cover without zones gets one of the whole
    // page, so the layer is not lost.
    if (spread.Areas.empty()) {
        AreaDescriptor area;
        area.Area = wholePage;
        spread.Areas.push_back(std::move(area));
    }
    ImageDescriptor layer;
    layer.FilePath = album->CoverFileName();
    layer.Name = kCover;
    layer.MaskArea = wholePage;
    layer.Opacity = kTemplateOpacity;
    layer.Zoom = kTemplateZoom;
    spread.Areas.front().Images.push_back(std::move(layer));
    return spread;
}
