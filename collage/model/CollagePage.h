#pragma once
// One blog collage: a tall page (5000 x 10000 page units, whatever its stored size says) whose only
// content is one drop zone laying the collage's photographs out in rows. The page has no zone
// until photographs are first placed on it, and exactly one afterwards, its first child.
//
// The page designs its own arrangement (GenerateLayout): one layout in six has square frames,
// the others 3:2; the number of rows follows the number of photographs; the photographs are
// shuffled and every row is given a locked number of them, drawn at random until no two single
// frames stand in neighbouring rows, neighbouring rows differ by one frame at most, no row but
// the first is much fuller than the average and there are no more rows of one frame than wide
// photographs (25 draws at most, then at fewer rows), and until no upright photograph stands
// alone in a row, in square frames as in three-by-two ones (25 shuffles at most, then each upright
// left alone changes places with a wide photograph of a fuller row). So an upright photograph is
// never alone in a row unless it is the collage's only one. The drop zone's row layout then places
// the frames. The layout chooser calls it on copies of the page (CopyPage).
//
// A new page has a new look of its own (no personal logo) and a black background. Main thread
// only, like the random source it draws from.
#include "model/page/CanvasContent.h"

#include <cstdint>
#include <memory>
#include <optional>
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
    explicit CollagePage(PersistenceManager& engine);
    // A new, empty page of the collage with that Id.
    CollagePage(PersistenceManager& engine, const Guid& collageId);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    int GetWidth() const override { return kWidth; }
    int GetHeight() const override { return kHeight; }
    bool HeightFollowsItsZone() const override { return true; }

    // The page's drop zone: its first child; nothing while the page has no children (or the first
    // is not a zone). Setting it replaces the first child, or appends the zone to an empty page.
    std::shared_ptr<DropZone> DZ() const;
    void SetDZ(const std::shared_ptr<DropZone>& zone, const PageWrite& write);
    // A new zone for the page's photographs, not on the page yet: the whole page, in rows, the
    // photographs filling it, as the collage's canvas lays it out.
    std::shared_ptr<DropZone> NewZone() const;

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
// Whether no upright photograph (narrower than high) stands alone in its row, whatever the frames'
// shape; `portrait` lists the frames' photographs in order.
bool ValidOrder(const std::vector<std::int32_t>& sizes, const std::vector<bool>& portrait);
// How many rows hold one frame.
int SingleRows(const std::vector<std::int32_t>& sizes);
// The order (indexes into `portrait`) in which each upright photograph alone in its row has
// changed places with the first wide photograph of a fuller row not yet moved; nothing when the
// order is valid already or too few wide photographs stand in fuller rows.
std::optional<std::vector<std::size_t>> OrderWithoutLoneUprights(const std::vector<std::int32_t>& sizes,
                                                                 const std::vector<bool>& portrait);

} // namespace CollageRows
