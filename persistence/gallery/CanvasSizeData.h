#pragma once
// A wall-art product size of the print-lab catalogue (a canvas, or a print on metal, wood or
// acrylic) seen as the gallery sees it: a PrintSize row whose main measure is its front, the face
// that hangs toward the room once the bleed is wrapped round the edges or trimmed off. Frames are
// placed, drawn, named in export files and ordered by their front.
//
// Every length here is computed at each read from the stored fields of the print size; nothing is
// cached. A size whose unit the conversion does not know keeps its values unconverted (the
// conversion logs it), and a size in pixels without a resolution measures 0 inches.
#include "persistence/settings/PrintSize.h"

#include <cstdint>

namespace GD::Data {

class CanvasSizeData : public PrintSize {
public:
    // The product type whose front loses the larger of its two bleeds; every other type loses its
    // outer bleed only.
    inline static constexpr const char* kCanvasProduct = "CANVAS";

    // A new Id and the print size's defaults; the catalogue fills it from a row.
    explicit CanvasSizeData(PersistenceManager& engine) : PrintSize(engine) {}
    // width x height inches at 300 dpi, without bleed.
    CanvasSizeData(PersistenceManager& engine, std::int32_t width, std::int32_t height);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    // The front in Units: the full length less twice the larger bleed for a canvas, less twice the
    // outer bleed for other products. Not rounded; a bleed larger than the size gives a negative
    // front.
    double FrontWidth() const;
    double FrontHeight() const;
    // The front and the full size (bleed included) in inches.
    double FrontWidthInches() const;
    double FrontHeightInches() const;
    double WidthInches() const;
    double HeightInches() const;
    // A length in Units as inches at Dpi.
    double ToInches(double length) const;
};

} // namespace GD::Data
