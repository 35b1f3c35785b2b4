#pragma once
// The content page of one piece of wall art: a page of the page model (a "Page" row marked
// "GalleryZudodaduCanvas") that belongs to one gallery frame and takes its pixel size and guide
// lines from the piece's canvas size. What is printed on the piece lies in the image frames of its
// drop zones. The frame loads, saves and deletes the page as its content child.
#include "model/page/CanvasContent.h"

#include <memory>

namespace GD::Data {

class CanvasSizeData;

class CanvasData : public CanvasContent {
public:
    inline static constexpr const char* kPageType = "GalleryZudodaduCanvas";

    // A new Id; the base's 100 x 100 pixels until it has a canvas size.
    explicit CanvasData(PersistenceManager& engine);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    // Size as the canvas size it always is on a gallery page; nullptr without one.
    std::shared_ptr<CanvasSizeData> CanvasSize() const;

    // The full product (bleed included) in pixels at the size's resolution, the fraction dropped;
    // the stored Width and Height without a canvas size. Saving writes the computed size into
    // the stored fields, so the stored row holds the last size worked out.
    int GetWidth() const override;
    int GetHeight() const override;
    // Inches from the page edge: the size's inner bleed (margin) and outer bleed (trim); the base
    // page's distances without a canvas size.
    double GetMarginLine() const override;
    double GetTrimLine() const override;

    using CanvasContent::Save;
    void Save(platform::SQLiteDatabase& db, bool forwardFlag) override;
};

} // namespace GD::Data
