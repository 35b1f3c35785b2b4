#include "album/model/AlbumSinglePage.h"

#include "album/model/Album.h"
#include "core/reflection/PropertyDeclarations.h"

AlbumSinglePage::AlbumSinglePage() : AlbumSinglePage(Guid()) {}

AlbumSinglePage::AlbumSinglePage(const Guid& projectItemId) : AlbumPage(projectItemId) {
    SetPageType(kTypeSingle);
}

const Introspection::TypeInfo& AlbumSinglePage::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info("AlbumSinglePage", &AlbumPage::ClassInfo(), {{"table", "Page"}}, {},
                               Factory<AlbumSinglePage>());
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
