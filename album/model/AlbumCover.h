#pragma once
// The album's cover page. Its size is the cover picture's, or the cover print size's when there
// is no picture, worked out from its album on every call. A cover print size of the ordering
// service that is small against the book is a window in a larger book cover, whose outer size the
// cover also knows. Its export spread can carry the cover picture as a template layer.
#include "album/model/AlbumPage.h"

#include <string>

class AlbumCover : public AlbumPage {
public:
    inline static constexpr const char* kCover = "Cover";
    // The template layer's opacity in percent and zoom.
    inline static constexpr int kTemplateOpacity = 60;
    inline static constexpr double kTemplateZoom = 100.0;

    explicit AlbumCover(PersistenceManager& engine);
    AlbumCover(PersistenceManager& engine, const Guid& projectItemId);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    // 0 x 0 while no album is open or the album has neither picture nor cover size.
    int GetWidth() const override;
    int GetHeight() const override;

    // False while no album is open or it has no cover print size.
    virtual bool IsWindowed() const;
    // The whole book cover around a windowed cover, in the cover's pixels; the page's own size
    // otherwise.
    virtual int OuterWidth() const;
    virtual int OuterHeight() const;

    // A spread's record; with ExportCoverTemplate and a cover picture, the picture's file as one
    // more layer of the first area (an area of the whole page when the cover has none).
    SpreadDescriptor GetDescriptor(const PageDescriptorOptions& options,
                                   const std::vector<std::shared_ptr<PlacedItem>>& items) override;
};
