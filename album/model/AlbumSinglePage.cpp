#include "album/model/AlbumSinglePage.h"

#include "album/model/Album.h"
#include "core/reflection/PropertyDeclarations.h"

AlbumSinglePage::AlbumSinglePage(PersistenceManager& engine) : AlbumSinglePage(engine, Guid()) {}

AlbumSinglePage::AlbumSinglePage(PersistenceManager& engine, const Guid& projectItemId)
    : AlbumPage(engine, projectItemId) {
    SetPageType(kTypeSingle);
}

const Introspection::TypeInfo& AlbumSinglePage::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info("AlbumSinglePage", &AlbumPage::ClassInfo(), {{"table", "Page"}}, {},
                               StoredFactory<AlbumSinglePage>());
    return info;
}

int AlbumSinglePage::GetWidth() const {
    const auto album = ParentAlbum();
    return album ? album->PrintSize()->GetSinglePixelWidth() : kSizeWithoutAlbum;
}

int AlbumSinglePage::GetHeight() const {
    const auto album = ParentAlbum();
    return album ? album->PrintSize()->GetSinglePixelHeight() : kSizeWithoutAlbum;
}
