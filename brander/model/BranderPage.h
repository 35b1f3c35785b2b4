#pragma once
// A page of the image brander (page type "BranderPage"): one photograph in a single drop zone
// over the whole page, branded with the page's look. The page is as large as its photograph,
// doubled until a side reaches 5000 pixels, so looks drawn in page pixels stay sharp on small
// files; a photograph of no size counts as none (the page is then 1000 x 1000, so square pages and
// pages without a photograph count as vertical).
#include "model/page/CanvasContent.h"

#include <memory>

class DropZone;
class Image;

class BranderPage : public CanvasContent {
public:
    inline static constexpr const char* kPageType = "BranderPage";
    // The side a page takes without a photograph, and the side its doubling reaches.
    inline static constexpr int kSideWithoutImage = 1000;
    inline static constexpr int kDoublingLimit = 5000;

    // An empty page, as the stored rows are read into.
    explicit BranderPage(PersistenceManager& engine);
    // A new page of the sub-project holding the image in its one drop zone; not stored.
    BranderPage(PersistenceManager& engine, const Guid& projectItemId, const std::shared_ptr<Image>& img);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    // The page's drop zone, its first item; nothing on a page without one.
    std::shared_ptr<DropZone> DZ() const;
    // The photograph of the page's first image frame, taken on first use and kept.
    std::shared_ptr<Image> Img();

    int GetWidth() const override { return DoubledSize().Width; }
    int GetHeight() const override { return DoubledSize().Height; }

private:
    struct PageSize {
        int Width = kSideWithoutImage;
        int Height = kSideWithoutImage;
    };
    PageSize DoubledSize() const;
    std::shared_ptr<Image> FirstImage() const;

    std::shared_ptr<Image> mImg;
};
