#include "collage/model/CollagePage.h"

#include "core/math/Random.h"
#include "core/reflection/PropertyDeclarations.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PagePlacement.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/project/Image.h"
#include "persistence/settings/BranderRecords.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

CollagePage::CollagePage(PersistenceManager& engine) : CollagePage(engine, Guid()) {}

CollagePage::CollagePage(PersistenceManager& engine, const Guid& collageId) : CanvasContent(engine) {
    // Set before the owner is known, so the look is not yet handed to a sub-project: the
    // collage takes it in when it is saved.
    const auto look = std::make_shared<BranderLook>(engine);
    SetLook(look);
    look->PersonalLogo = false;
    SetProjectItemId(collageId);
    SetBackgroundColor(Color(0x000000), PageWrite{});
}

const Introspection::TypeInfo& CollagePage::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info("CollagePage", &CanvasContent::ClassInfo(), {{"table", "Page"}}, {},
                               StoredFactory<CollagePage>());
    return info;
}

std::shared_ptr<DropZone> CollagePage::DZ() const {
    return Children().empty() ? nullptr : std::dynamic_pointer_cast<DropZone>(Children().front());
}

void CollagePage::SetDZ(const std::shared_ptr<DropZone>& zone, const PageWrite& write) {
    if (!Children().empty())
        RemoveChild(Children().front(), write);
    InsertChild(0, zone, write);
}

std::shared_ptr<DropZone> CollagePage::NewZone() const {
    const PageWrite write;
    auto zone = DropZone::Create(Engine(), 0, 0, 1, 1, Id());
    zone->SetLineStyle(GlobalDefs::EnumLineStyles::Rows, write);
    zone->SetFill(true, write);
    return zone;
}

void CollagePage::GenerateLayout() {
    GenerateLayout(Random::Shared());
}

namespace {

void ShuffleFrames(DropZone& zone, Random& random) {
    const PageWrite write;
    auto frames = zone.ImageFrames();
    random.Shuffle(frames);
    zone.SetImageFrames(std::move(frames), write);
}

// Whether each frame's photograph stands upright, in the zone's order. A frame stands upright
// when its photograph does, whatever the frames' shape: a square frame alone across a row crops an
// upright photograph as much as a three-by-two one does. The page's frames are laid out by no
// view, so the photographs say it.
std::vector<bool> Portraits(const DropZone& zone) {
    std::vector<bool> portrait;
    portrait.reserve(zone.ImageFrames().size());
    for (const auto& frame : zone.ImageFrames()) {
        const auto image = frame ? frame->GetImage() : nullptr;
        portrait.push_back(image && image->Width() < image->Height());
    }
    return portrait;
}

// Draws the rows' sizes, from the zone's row count down to `fewestRows`. Rows of one frame beyond
// the wide photographs would leave an upright one alone in a row whatever the order: such sizes
// are drawn again, and at fewer rows when the row count drawn gives no others.
void DrawRowSizes(DropZone& zone, int fewestRows, Random& random) {
    const PageWrite write;
    const auto upright = Portraits(zone);
    const int frames = static_cast<int>(upright.size());
    const int wides = frames - static_cast<int>(std::count(upright.begin(), upright.end(), true));
    const auto uprightsFit = [&](const std::vector<std::int32_t>& sizes) {
        return frames == 1 || CollageRows::SingleRows(sizes) <= wides;
    };
    zone.SetRowSizes({}, write);
    zone.SetRowSizeLocked({}, write);
    for (int rows = zone.LineCount();; --rows) {
        zone.SetLineCount(rows, write);
        for (int tries = 0;
             !(CollageRows::ValidRowSizes(zone.RowSizes(), frames) && uprightsFit(zone.RowSizes())) &&
             tries < CollagePage::kLayoutTries;
             ++tries) {
            zone.SetRowSizes(CollageRows::AssignRowSizes(rows, frames, random), write);
            zone.SetRowSizeLocked(std::vector<bool>(zone.RowSizes().size(), true), write);
        }
        if (uprightsFit(zone.RowSizes()) || rows <= fewestRows)
            break;
    }
}

// Shuffles the frames until no upright photograph stands alone in a row; shuffles that all left
// one alone give way to the last order with each such photograph changed for a wide one of a
// fuller row.
void OrderUprightsInCompany(DropZone& zone, Random& random) {
    const PageWrite write;
    for (int tries = 0;
         !CollageRows::ValidOrder(zone.RowSizes(), Portraits(zone)) && tries < CollagePage::kLayoutTries;
         ++tries)
        ShuffleFrames(zone, random);
    if (const auto order = CollageRows::OrderWithoutLoneUprights(zone.RowSizes(), Portraits(zone))) {
        const auto before = zone.ImageFrames();
        std::vector<std::shared_ptr<ImageFrame>> after;
        after.reserve(before.size());
        for (const auto index : *order)
            after.push_back(before[index]);
        zone.SetImageFrames(std::move(after), write);
    }
}

} // namespace

void CollagePage::GenerateLayout(Random& random) {
    const PageWrite write;
    const auto zone = DZ();
    if (!zone || zone->ImageFrames().empty())
        return;
    const int frames = static_cast<int>(zone->ImageFrames().size());
    SetThumbnail(nullptr);
    const bool square = random.InRange(1, 6) == 1;
    zone->SetAspectRatio(square ? GlobalDefs::EnumAspectRatio::Square : GlobalDefs::EnumAspectRatio::ThreeTwo,
                         write);
    const auto [lower, upper] = CollageRows::RowCountRange(frames);
    zone->SetLineCount(random.InRange(lower, upper), write);
    zone->SetDynamicLineCount(false, write);
    ShuffleFrames(*zone, random);
    DrawRowSizes(*zone, lower, random);
    OrderUprightsInCompany(*zone, random);
    zone->LayoutChanged();
    PagePlacement::ChooseForThePrint(zone, write);
}

std::shared_ptr<CollagePage> CollagePage::CopyPage() {
    const PageWrite write;
    const auto zone = DZ();
    if (!zone)
        return nullptr;
    auto copy = std::static_pointer_cast<CollagePage>(Clone(false));
    // The very look, not one read back by its Id: the set takes a new page's look in only when
    // it is saved.
    copy->SetLook(Look());
    auto zoneCopy = std::static_pointer_cast<DropZone>(zone->Clone(false));
    copy->AddChild(zoneCopy, write);
    for (const auto& frame : zone->ImageFrames()) {
        const auto image = frame ? frame->GetImage() : nullptr;
        if (image) {
            zoneCopy->AppendFrame(ImageFrame::Create(image, zoneCopy), write);
            continue;
        }
        // A frame whose photograph is gone keeps its place, empty, in the shape it had.
        auto empty = std::make_shared<ImageFrame>(zoneCopy->Engine());
        empty->SetParentDZ(zoneCopy, write);
        if (frame)
            empty->SetLastAspectRatio(frame->LastAspectRatio(), write);
        zoneCopy->AppendFrame(std::move(empty), write);
    }
    return copy;
}

namespace CollageRows {

std::pair<int, int> RowCountRange(int frames) {
    const int lower =
        platform::TruncateToInt32(std::clamp((frames - 1) / 3.0 + 1, 1.0, double(CollagePage::kMaxRows)));
    const int upper = std::min({frames, CollagePage::kMaxRows, lower + 1});
    return {lower, std::max(lower, upper)};
}

std::vector<std::int32_t> AssignRowSizes(int rows, int frames, Random& random) {
    if (rows < 1)
        return {};
    std::vector<std::int32_t> sizes(static_cast<std::size_t>(rows), 1);
    const int last = rows - 1;
    const bool manyFrames = rows < frames / 3.0;
    const auto accepted = [&](int candidate) {
        const auto at = [&](int row) { return sizes[static_cast<std::size_t>(row)]; };
        if (candidate != 0 && at(candidate - 1) < at(candidate))
            return false;
        return candidate == last || (at(candidate + 1) >= at(candidate) && (at(candidate) < 3 || manyFrames));
    };
    for (int extra = 0; extra < frames - rows; ++extra) {
        int candidate = 0;
        while (!accepted(candidate))
            candidate = random.InRange(0, 1) == 0 ? random.InRange(0, std::max(0, last - 1))
                                                  : random.InRange(std::min(1, last), last);
        ++sizes[static_cast<std::size_t>(candidate)];
    }
    return sizes;
}

bool ValidRowSizes(const std::vector<std::int32_t>& sizes, int frames) {
    if (sizes.empty())
        return false;
    const double rows = static_cast<double>(sizes.size());
    for (std::size_t i = 1; i < sizes.size(); ++i) {
        if (sizes[i] == 1 && sizes[i - 1] == 1)
            return false;
        if (std::abs(sizes[i] - sizes[i - 1]) > 1)
            return false;
        if (sizes[i] > (frames - 1) / (rows - 1) + 1)
            return false;
    }
    return true;
}

bool ValidOrder(const std::vector<std::int32_t>& sizes, const std::vector<bool>& portrait) {
    std::size_t row = 0;
    std::int32_t place = 0;
    for (const bool upright : portrait) {
        if (row >= sizes.size())
            break;
        if (upright && sizes[row] == 1)
            return false;
        if (++place >= sizes[row]) {
            ++row;
            place = 0;
        }
    }
    return true;
}

int SingleRows(const std::vector<std::int32_t>& sizes) {
    return static_cast<int>(std::count(sizes.begin(), sizes.end(), 1));
}

std::optional<std::vector<std::size_t>> OrderWithoutLoneUprights(const std::vector<std::int32_t>& sizes,
                                                                 const std::vector<bool>& portrait) {
    if (ValidOrder(sizes, portrait))
        return std::nullopt;
    std::vector<std::size_t> order(portrait.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Whether each place is a row's only one.
    std::vector<bool> alone;
    for (const auto size : sizes)
        for (std::int32_t place = 0; place < size; ++place)
            alone.push_back(size == 1);
    alone.resize(portrait.size(), false);
    std::size_t wide = 0;
    for (std::size_t place = 0; place < order.size(); ++place) {
        if (!alone[place] || !portrait[order[place]])
            continue;
        while (wide < order.size() && (alone[wide] || portrait[order[wide]]))
            ++wide;
        if (wide == order.size())
            return std::nullopt;
        std::swap(order[place], order[wide]);
    }
    return order;
}

} // namespace CollageRows
