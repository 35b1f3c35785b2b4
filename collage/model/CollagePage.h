#pragma once
// One blog collage: a tall page (5000 x 10000 page units, whatever its stored size says) whose only
// content is one drop zone laying the collage's photographs out in rows. The page has no zone
// until photographs are first placed on it, and exactly one afterwards, its first child.
//
// The page designs its own arrangement (GenerateLayout): one layout in six has square frames,
// the others 3:2; the number of rows follows the number of photographs; the photographs are
// shuffled and every row is given a locked number of them, drawn at random until no two single
// frames stand in neighbouring rows, neighbouring rows differ by one frame at most and no row but
// the first is much fuller than the average, and until no portrait photograph stands alone in a
// row (25 draws of each at most; the last one stands). The drop zone's row layout then places
// the frames. The layout chooser calls it on copies of the page (CopyPage).
//
// A new page has a new look of its own (no personal logo) and a black background. Main thread
// only, like the random source it draws from.
#include "model/page/CanvasContent.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class DropZone;
class Random;

class CollagePage : public CanvasContent {
public:
    inline static constexpr int kWidth = 5000;
    inline static constexpr int kHeight = 10000;
    // GenerateLayout's draws of row sizes and of orders, each.
    inline static constexpr int kLayoutTries = 25;
    // The most rows a collage is laid out in.
    inline static constexpr int kMaxRows = 5;

    // What loading and cloning start from: a page of a collage not yet known.
    CollagePage();
    // A new, empty page of the collage with that Id.
    explicit CollagePage(const Guid& collageId);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    int GetWidth() const override { return kWidth; }
    int GetHeight() const override { return kHeight; }

    // The page's drop zone: its first child; nothing while the page has no children (or the first
    // is not a zone). Setting it replaces the first child, or appends the zone to an empty page.
    std::shared_ptr<DropZone> DZ() const;
    void SetDZ(const std::shared_ptr<DropZone>& zone);

    // A new random row layout of the zone from `random` (Random::Shared() without one): frame
    // shape, row count, frame order and locked row sizes. The page's thumbnail is dropped. A page
    // without a zone, or a zone without frames, is left as it is.
    void GenerateLayout();
    void GenerateLayout(Random& random);
    // A copy of the page standing for the same page row (same Id, the same look object) with a
    // copy of the zone's settings (same Id) and new frames for the same photographs, each the
    // photograph's pixel size; this page's content is not changed. nullptr for a page without a
    // zone.
    std::shared_ptr<CollagePage> CopyPage();
};

// The steps of the collage's row layout, over plain values so that they are tested apart.
namespace CollageRows {

// The smallest and largest row count drawn for `frames` frames (at least one frame).
std::pair<int, int> RowCountRange(int frames);
// One frame for each of `rows` rows, then each further frame to a row no fuller than its
// neighbours (rows other than the last holding at most 3 while there are at least a third as
// many rows as frames), candidates drawn from `random` until one is accepted.
std::vector<std::int32_t> AssignRowSizes(int rows, int frames, Random& random);
// Whether the sizes pass: at least one row; no two neighbouring rows of one frame; neighbours
// differing by one frame at most; no row after the first above (frames - 1) / (rows - 1) + 1.
bool ValidRowSizes(const std::vector<std::int32_t>& sizes, int frames);
// Whether no portrait frame (narrower than high) stands alone in its row; `portrait` lists the
// frames in order. Always true for square frames.
bool ValidOrder(const std::vector<std::int32_t>& sizes, const std::vector<bool>& portrait, bool squareFrames);

} // namespace CollageRows
