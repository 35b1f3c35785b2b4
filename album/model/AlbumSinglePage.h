#pragma once
// A page printed alone rather than as a spread: the first and the last page of an album whose
// print size asks for single first and last pages. Its size is the print size's single-page size,
// worked out from its album on every call.
#include "album/model/AlbumPage.h"

class AlbumSinglePage : public AlbumPage {
public:
    explicit AlbumSinglePage(PersistenceManager& engine);
    AlbumSinglePage(PersistenceManager& engine, const Guid& projectItemId);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    // The print size's single page in pixels; 1000 x 1000 while no album is open.
    int GetWidth() const override;
    int GetHeight() const override;

    inline static constexpr int kSizeWithoutAlbum = 1000;
};
