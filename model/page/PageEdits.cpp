#include "model/page/PageEdits.h"

#include "core/log/AppLog.h"
#include "core/math/Random.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PagePlacement.h"
#include "model/dropzones/PlacedZone.h"
#include "model/dropzones/ZoneLineEdits.h"
#include "model/page/CanvasContent.h"
#include "model/page/CanvasItem.h"
#include "model/page/CanvasText.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedFrame.h"
#include "model/page/PlacedItem.h"
#include "model/page/PlacedText.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "persistence/engine/PersistentObject.h"
#include "persistence/settings/BranderRecords.h"

#include <algorithm>
#include <optional>

namespace {

// Where a drawing reaches on the view, as fractions of the page.
Math::AABB OnThePage(const platform::Rect& drawn, const PageView& view) {
    return view.Converter().ViewToDocument(Math::AABB(drawn.Left, drawn.Top, drawn.Width, drawn.Height));
}

// The area joins the change unless it holds it already.
void AddArea(PageChange& change, const Math::AABB& area) {
    const auto same = [&](const Math::AABB& held) {
        return held.X == area.X && held.Y == area.Y && held.Width == area.Width && held.Height == area.Height;
    };
    if (std::none_of(change.Areas.begin(), change.Areas.end(), same))
        change.Areas.push_back(area);
}

bool Lists(const CanvasContent& page, const std::shared_ptr<ICanvasItem>& item) {
    return std::find(page.Children().begin(), page.Children().end(), item) != page.Children().end();
}

// Where the zone lies, in fractions of the page: its own place on the page; nothing for a zone no
// page lists yet. Each view showing it repaints where it drew it too.
std::optional<Math::AABB> AreaOf(const DropZone& zone) {
    if (!zone.ListedPage())
        return std::nullopt;
    return Math::AABB(zone.LeftPercent(), zone.TopPercent(), zone.WidthPercent(), zone.HeightPercent());
}

// The zone's lines and the fractions of its edges on guides as its print (and every view) lays it
// out: what each edit that changes a zone's frames, place or settings ends with, and what an edit
// that works on the zone's lines starts from, after its undo step (views that laid the zone out
// afresh, a photograph edited elsewhere into another shape, may have chosen other lines than those
// the file kept).
void ChooseLines(const std::shared_ptr<DropZone>& zone, const PageWrite& write) {
    PagePlacement::ChooseForThePrint(zone, write);
}

// Whether an edit can change what the zones' layouts choose (their frames, their place, their
// shape or spacing), and so ends with ChooseLines, or changes only what the frames show.
enum class Lines { Chosen, Untouched };

// The zones an edit touches, with where those on the page were drawn before it.
class TouchedZones {
public:
    TouchedZones(const CanvasContent& page, std::vector<std::shared_ptr<DropZone>> zones)
        : mZones(std::move(zones)) {
        std::erase(mZones, nullptr);
        for (const auto& zone : mZones)
            if (const auto area = Lists(page, zone) ? AreaOf(*zone) : std::nullopt)
                AddArea(mBefore, *area);
    }
    // The zones choose their lines as they now are (ChooseLines) unless the edit leaves them
    // Untouched; the areas before and after, each once.
    PageChange Answer(const PageWrite& write, Lines lines = Lines::Chosen) const {
        PageChange change{true, mBefore.Areas};
        for (const auto& zone : mZones) {
            if (lines == Lines::Chosen)
                ChooseLines(zone, write);
            if (const auto area = AreaOf(*zone))
                AddArea(change, *area);
        }
        return change;
    }

private:
    std::vector<std::shared_ptr<DropZone>> mZones;
    PageChange mBefore;
};

// The undo step, taken before anything changes, and with it the right to change the page's items.
PageWrite Step(std::optional<History::Run> run) {
    History::Record(std::move(run));
    return {};
}

// Every edit starts here: the undo step, the page's thumbnail, and a zone the page does not list
// yet put on top of it. Answers the right to change the page's items.
PageWrite Begin(CanvasContent& page, const std::shared_ptr<DropZone>& zone,
                std::optional<History::Run> run = {}) {
    auto write = Step(std::move(run));
    page.SetThumbnail(nullptr);
    if (zone && !Lists(page, zone))
        page.AddChild(zone);
    return write;
}

// A step of a run of like edits of one item: its Id and the kind of edit (none for an item that is
// not stored, whose edits are steps of their own).
std::optional<History::Run> ItemRun(const ICanvasItem& item, History::RunKind kind) {
    const auto* stored = dynamic_cast<const PersistentObject*>(&item);
    return stored ? std::optional<History::Run>(History::Run(stored->Id(), kind)) : std::nullopt;
}

// Where the text is drawn on the canvas, measured on a placement of its own rendered there.
platform::Rect DrawnOn(const std::shared_ptr<CanvasText>& text, const PageCanvas& canvas) {
    PlacedText placed(text);
    placed.PrepareToDraw(canvas);
    return placed.DrawnArea(canvas.View());
}

// As DrawnOn after an edit: the text takes the height and text size the render measured.
platform::Rect MeasuredOn(const std::shared_ptr<CanvasText>& text, const PageCanvas& canvas,
                          const PageWrite& write) {
    return PagePlacement::ChooseOn(text, canvas, write);
}

// An edit of a text the page lists, made by `change` once the step is taken, with where the text
// was drawn on the canvas before and is drawn now, rendered anew for it.
template <typename Change>
PageChange EditText(CanvasContent& page, const std::shared_ptr<CanvasText>& text,
                    std::optional<History::Run> run, const std::shared_ptr<PageCanvas>& canvas,
                    Change&& change) {
    if (!Lists(page, text))
        return {};
    PageChange answer{true, {}};
    if (canvas)
        AddArea(answer, OnThePage(DrawnOn(text, *canvas), canvas->View()));
    const auto write = Begin(page, nullptr, std::move(run));
    change(*text, write);
    if (canvas)
        AddArea(answer, OnThePage(MeasuredOn(text, *canvas, write), canvas->View()));
    return answer;
}

// The frames of a swap trade places (DropZone::SwapImages), each then belonging to whichever of
// the zones lists it, from now on rather than from the zone's next update, which may come after
// the frame's old zone has already been updated (and claimed it back) or never, on a page not
// shown.
void Swap(const std::shared_ptr<DropZone>& zone, const std::shared_ptr<ImageFrame>& frame,
          const std::shared_ptr<ImageFrame>& other, const PageWrite& write) {
    const std::vector<std::shared_ptr<DropZone>> zones{zone, frame->ParentDZ(), other->ParentDZ()};
    zone->SwapImages(frame, other, write);
    for (const auto& swapped : {frame, other})
        for (const auto& listing : zones)
            if (listing && std::find(listing->ImageFrames().begin(), listing->ImageFrames().end(), swapped) !=
                               listing->ImageFrames().end()) {
                swapped->SetParentDZ(listing, write);
                break;
            }
}

std::vector<std::shared_ptr<DropZone>> BackgroundZones(const CanvasContent& page) {
    std::vector<std::shared_ptr<DropZone>> zones;
    for (const auto& child : page.Children())
        if (const auto zone = std::dynamic_pointer_cast<DropZone>(child); zone && zone->BackgroundDZ())
            zones.push_back(zone);
    return zones;
}

// The photograph into the page's background zone, adding to the change the area of a background
// zone the page had to make: its fractions, as no view has placed it yet.
void PutInBackground(CanvasContent& page, const std::shared_ptr<Image>& image, PageChange& change,
                     const PageWrite& write) {
    const auto before = BackgroundZones(page);
    page.SetBackgroundImage(image, write);
    for (const auto& zone : BackgroundZones(page)) {
        ChooseLines(zone, write);
        if (std::find(before.begin(), before.end(), zone) == before.end())
            AddArea(change, Math::AABB(zone->LeftPercent(), zone->TopPercent(), zone->WidthPercent(),
                                       zone->HeightPercent()));
    }
}

// The frame out of the zone that lists it, or the background zone out of the page.
void TakeFrameOut(CanvasContent& page, const std::shared_ptr<DropZone>& zone,
                  const std::shared_ptr<ImageFrame>& frame, const PageWrite& write) {
    if (zone->BackgroundDZ()) {
        page.RemoveBackgroundImage(zone, write);
    } else {
        ChooseLines(zone, write);
        ZoneLineEdits::RemoveFrame(*zone, frame, write);
    }
    zone->Invalidate();
}

std::shared_ptr<DropZone> ListingZone(const std::shared_ptr<ImageFrame>& frame) {
    const auto zone = frame ? frame->ParentDZ() : nullptr;
    if (!zone ||
        std::find(zone->ImageFrames().begin(), zone->ImageFrames().end(), frame) == zone->ImageFrames().end())
        return nullptr;
    return zone;
}

// The zone other than `landing` that lists the frame: the one a frame carried into `landing` leaves.
std::shared_ptr<DropZone> ZoneLeft(const std::shared_ptr<ImageFrame>& frame,
                                   const std::shared_ptr<DropZone>& landing) {
    const auto source = ListingZone(frame);
    return source != landing ? source : nullptr;
}

// The frame leaves the zone it was carried out of (its line shrinking, or going with its last
// frame), a background zone staying without it, and every view showing that zone lays it out again.
void Leave(const std::shared_ptr<DropZone>& source, const std::shared_ptr<ImageFrame>& frame,
           const PageWrite& write) {
    if (!source)
        return;
    ChooseLines(source, write);
    ZoneLineEdits::RemoveFrame(*source, frame, write);
    source->Invalidate();
}

// An edit of a setting of a zone the page lists (or of one of its frames), described by
// `run` when it is a step of one: the zone changed by `change` once the step is taken, and where it
// was drawn and is drawn. Nothing for a zone the page does not list.
template <typename Change>
PageChange EditZone(CanvasContent& page, const std::shared_ptr<DropZone>& zone,
                    std::optional<History::Run> run, Lines lines, Change&& change) {
    if (!zone || !Lists(page, zone))
        return {};
    const TouchedZones touched(page, {zone});
    const auto write = Begin(page, nullptr, std::move(run));
    change(*zone, write);
    zone->Invalidate();
    return touched.Answer(write, lines);
}

// An edit of a zone's own settings, made by `change` once the step is taken, whether or not a page
// lists the zone: the page that does drops its thumbnail. Answers the zone's area on that page,
// before and after.
template <typename Change>
PageChange EditSettings(DropZone& zone, std::optional<History::Run> run, Lines lines, Change&& change) {
    PageChange answer{true, {}};
    if (const auto area = AreaOf(zone))
        AddArea(answer, *area);
    const auto write = Step(std::move(run));
    if (const auto page = zone.ListedPage())
        page->SetThumbnail(nullptr);
    change(write);
    if (lines == Lines::Chosen)
        ChooseLines(zone.weak_from_this().lock(), write);
    if (const auto area = AreaOf(zone))
        AddArea(answer, *area);
    return answer;
}

// As EditSettings for a frame: its zone's page and area, none for a frame of no zone.
template <typename Change>
PageChange EditFrameSettings(ImageFrame& frame, std::optional<History::Run> run, Lines lines,
                             Change&& change) {
    if (const auto zone = frame.ParentDZ())
        return EditSettings(*zone, std::move(run), lines, std::forward<Change>(change));
    change(Step(std::move(run)));
    return {true, {}};
}

// A step of a run of like edits of one stored object.
History::Run RunOf(const PersistentObject& object, History::RunKind kind) {
    return {object.Id(), kind};
}

// The run of each alignment of a zone's photographs.
History::RunKind AlignmentRun(GlobalDefs::EnumImageAlignment alignment) {
    using GlobalDefs::EnumImageAlignment;
    using History::RunKind;
    switch (alignment) {
    case EnumImageAlignment::Left:
        return RunKind::ImagesLeftAligned;
    case EnumImageAlignment::Right:
        return RunKind::ImagesRightAligned;
    case EnumImageAlignment::Top:
        return RunKind::ImagesTopAligned;
    case EnumImageAlignment::Bottom:
        return RunKind::ImagesBottomAligned;
    case EnumImageAlignment::Center:
    case EnumImageAlignment::Outside:
        break;
    }
    return RunKind::ImagesCentered;
}

// A zone's background under a look, which paints it behind the whole branded picture: fully
// transparent black, which a zone does not paint.
constexpr Color kTransparentBlack{0xFF000000};

// Every zone of the page.
std::vector<std::shared_ptr<DropZone>> ZonesOf(const CanvasContent& page) {
    std::vector<std::shared_ptr<DropZone>> zones;
    for (const auto& child : page.Children())
        if (auto zone = std::dynamic_pointer_cast<DropZone>(child))
            zones.push_back(std::move(zone));
    return zones;
}

const Math::AABB kWholePage{0, 0, 1, 1};

} // namespace

namespace PageEdits {

PageChange AddImages(CanvasContent& page, const std::shared_ptr<DropZone>& zone,
                     std::vector<std::shared_ptr<Image>> images, std::optional<std::size_t> maxFrames) {
    if (AppLog::NilTestFailed(&page, zone, "zone") || images.empty())
        return {};
    const TouchedZones touched(page, {zone});
    const auto write = Begin(page, zone);
    if (maxFrames) {
        for (const auto& image : images) {
            if (zone->ImageFrames().size() >= *maxFrames)
                break;
            zone->AddImage(image, write);
        }
    } else {
        zone->BulkAddImages(std::move(images), write);
    }
    zone->Invalidate();
    return touched.Answer(write);
}

PageChange InsertFrame(CanvasContent& page, std::shared_ptr<ImageFrame> frame,
                       const DropZoneInsertionData& insert, std::shared_ptr<ImageFrame> hovered) {
    using GlobalDefs::EnumInsertionType;
    const auto& zone = insert.TargetDZ;
    if (!frame || !zone)
        return {};
    if (insert.InsertionType == EnumInsertionType::SwapWithFrame) {
        const TouchedZones touched(page, {zone, frame->ParentDZ()});
        const auto write = Begin(page, nullptr);
        zone->LayoutChanged();
        if (hovered)
            Swap(zone, frame, hovered, write);
        return touched.Answer(write);
    }
    const bool ownZone = zone == frame->ParentDZ();
    const auto source = ZoneLeft(frame, zone);
    const TouchedZones touched(page, {zone, source});
    const auto write = Begin(page, zone);
    Leave(source, frame, write);
    // The lines the zone shows are the ones it keeps from now on.
    ChooseLines(zone, write);
    zone->LayoutChanged();
    zone->Lock(write);
    if (insert.InsertionType == EnumInsertionType::InsertInLine)
        ZoneLineEdits::InsertIntoLine(*zone, frame, ownZone, insert.RowIndex, insert.ImageIndex, write);
    else
        ZoneLineEdits::InsertAsNewLine(*zone, frame, ownZone, insert.RowIndex, write);
    frame->SetParentDZ(zone, write);
    return touched.Answer(write);
}

PageChange SwapFrames(CanvasContent& page, const std::shared_ptr<DropZone>& zone,
                      std::shared_ptr<ImageFrame> frame, std::shared_ptr<ImageFrame> other) {
    if (!zone || !frame || !other)
        return {};
    const TouchedZones touched(page, {zone, frame->ParentDZ()});
    const auto write = Begin(page, nullptr);
    Swap(zone, frame, other, write);
    return touched.Answer(write);
}

PageChange MoveFrame(CanvasContent& page, std::shared_ptr<ImageFrame> frame,
                     const std::shared_ptr<DropZone>& zone) {
    if (!frame || !zone)
        return {};
    const auto source = ZoneLeft(frame, zone);
    const TouchedZones touched(page, {zone, source});
    const auto write = Begin(page, zone);
    Leave(source, frame, write);
    zone->AddImageFrame(frame, write);
    zone->LayoutChanged();
    return touched.Answer(write);
}

PageChange SetBackgroundImage(CanvasContent& page, const std::shared_ptr<Image>& image) {
    if (!image)
        return {};
    const TouchedZones touched(page, BackgroundZones(page));
    const auto write = Begin(page, nullptr);
    auto change = touched.Answer(write);
    PutInBackground(page, image, change, write);
    return change;
}

PageChange RemoveFrame(CanvasContent& page, std::shared_ptr<ImageFrame> frame) {
    const auto zone = ListingZone(frame);
    if (!zone)
        return {};
    const TouchedZones touched(page, {zone});
    const auto write = Begin(page, nullptr);
    TakeFrameOut(page, zone, frame, write);
    return touched.Answer(write);
}

PageChange MakeBackground(CanvasContent& page, std::shared_ptr<ImageFrame> frame) {
    const auto zone = ListingZone(frame);
    const auto image = frame ? frame->GetImage() : nullptr;
    if (!zone || !image)
        return {};
    auto zones = BackgroundZones(page);
    zones.push_back(zone);
    const TouchedZones touched(page, zones);
    const auto write = Begin(page, nullptr);
    TakeFrameOut(page, zone, frame, write);
    auto change = touched.Answer(write);
    PutInBackground(page, image, change, write);
    return change;
}

PageChange CommitCrop(CanvasContent& page, const PlacedZone& zone, PlacedFrame& frame) {
    const TouchedZones touched(page, {zone.Zone()});
    const auto write = Begin(page, nullptr);
    zone.CommitCenterChanges(frame, write);
    return touched.Answer(write, Lines::Untouched);
}

void BeginItemDrag(CanvasContent& page, const ICanvasItem& item, ItemDrag drag) {
    const auto* stored = dynamic_cast<const PersistentObject*>(&item);
    if (AppLog::NilTestFailed(&item, stored, "stored item"))
        return;
    Begin(page, nullptr,
          ItemRun(item, drag == ItemDrag::Resize ? History::RunKind::Resized : History::RunKind::Moved));
}

void BeginItemAlign(CanvasContent& page, const ICanvasItem& item, std::optional<History::RunKind> alignment) {
    const auto* stored = dynamic_cast<const PersistentObject*>(&item);
    if (AppLog::NilTestFailed(&item, stored, "stored item"))
        return;
    Begin(page, nullptr, alignment ? ItemRun(item, *alignment) : std::nullopt);
}

PageChange PlaceItem(PlacedItem& item, const ItemPlace& place, const PageView& view) {
    PageChange change{true, {OnThePage(item.DrawnArea(view), view)}};
    // Within the drag's step, taken as it began (BeginItemDrag, BeginItemAlign).
    const PageWrite write;
    if (const auto zone = std::dynamic_pointer_cast<DropZone>(item.Item())) {
        if (place.TempImageBuffer)
            zone->SetTempImageBuffer(*place.TempImageBuffer, write);
        if (place.LeftSnap)
            zone->SetLeftSnap(*place.LeftSnap, write);
        if (place.RightSnap)
            zone->SetRightSnap(*place.RightSnap, write);
        if (place.TopSnap)
            zone->SetTopSnap(*place.TopSnap, write);
        if (place.BottomSnap)
            zone->SetBottomSnap(*place.BottomSnap, write);
    }
    const auto& box = place.Box;
    item.SetPositionAndSize(view, box.Left, box.Top, box.Width, box.Height, write);
    if (const auto zone = std::dynamic_pointer_cast<DropZone>(item.Item()))
        ChooseLines(zone, write);
    AddArea(change, OnThePage(item.DrawnArea(view), view));
    return change;
}

PageChange AlignItem(PlacedItem& item, std::optional<platform::Point> at, const PageView& view) {
    PageChange change{true, {OnThePage(item.DrawnArea(view), view)}};
    // Within the alignment's step, taken as it began (BeginItemAlign).
    const PageWrite write;
    const auto zone = std::dynamic_pointer_cast<DropZone>(item.Item());
    if (zone) {
        constexpr auto kNone = GlobalDefs::EnumGuideType::None;
        zone->SetLeftSnap(kNone, write);
        zone->SetRightSnap(kNone, write);
        zone->SetTopSnap(kNone, write);
        zone->SetBottomSnap(kNone, write);
    }
    if (at)
        item.SetPosition(view, at->X, at->Y, write);
    if (zone)
        ChooseLines(zone, write);
    AddArea(change, OnThePage(item.DrawnArea(view), view));
    return change;
}

PageChange ReorderItem(CanvasContent& page, const std::shared_ptr<ICanvasItem>& item, std::size_t place,
                       const PlacedItem& shown, const PageView& view) {
    const auto& children = page.Children();
    const auto found = std::find(children.begin(), children.end(), item);
    if (!item || found == children.end())
        return {};
    const auto at = static_cast<std::size_t>(found - children.begin());
    if (at == std::min(place, children.size() - 1))
        return {};
    // Held here: `item` may be the very entry of the page's list that the removal shifts.
    const auto held = item;
    Begin(page, nullptr);
    page.RemoveChild(held);
    page.InsertChild(place, held);
    return {true, {OnThePage(shown.DrawnArea(view), view)}};
}

PageChange RemoveItem(CanvasContent& page, const std::shared_ptr<ICanvasItem>& item, const PlacedItem& shown,
                      const PageView& view) {
    if (!item || !Lists(page, item))
        return {};
    PageChange change{true, {OnThePage(shown.DrawnArea(view), view)}};
    Begin(page, nullptr);
    page.RemoveChild(item);
    return change;
}

// --- Text items ------------------------------------------------------------------------------------

PageChange AddText(CanvasContent& page, const std::shared_ptr<CanvasText>& text,
                   const std::shared_ptr<PageCanvas>& canvas) {
    if (AppLog::NilTestFailed(&page, text, "text") || Lists(page, text))
        return {};
    const auto write = Begin(page, nullptr);
    page.AddChild(text);
    if (!canvas)
        return {true, {}};
    return {true, {OnThePage(MeasuredOn(text, *canvas, write), canvas->View())}};
}

std::shared_ptr<CanvasText> AddText(CanvasContent& page, const std::string& words, const platform::Rect& box,
                                    const std::shared_ptr<PageCanvas>& canvas) {
    if (!canvas)
        return nullptr;
    auto text = std::make_shared<CanvasText>(page.Id());
    // A text being made, on no page yet: its box's fractions of the canvas are the text's.
    const PageWrite made;
    PlacedText placed(text);
    const auto view = canvas->View();
    placed.SetSize(view, box.Width, box.Height, made);
    placed.SetPosition(view, box.Left, box.Top, made);
    text->SetText(words, made);
    AddText(page, text, canvas);
    return text;
}

PageChange SetText(CanvasContent& page, const std::shared_ptr<CanvasText>& text, const std::string& words,
                   const std::shared_ptr<PageCanvas>& canvas) {
    if (!text || text->Text() == words)
        return {};
    return EditText(page, text, ItemRun(*text, History::RunKind::Typed), canvas,
                    [&](CanvasText& t, const PageWrite& write) { t.SetText(words, write); });
}

PageChange SetTextFont(CanvasContent& page, const std::shared_ptr<CanvasText>& text, const std::string& font,
                       const std::shared_ptr<PageCanvas>& canvas) {
    if (!text || text->TextFont() == font)
        return {};
    return EditText(page, text, {}, canvas,
                    [&](CanvasText& t, const PageWrite& write) { t.SetTextFont(font, write); });
}

PageChange SetTextSize(CanvasContent& page, const std::shared_ptr<CanvasText>& text, int points,
                       const std::shared_ptr<PageCanvas>& canvas) {
    // A size of 0 or less is fitted to the box at the next render, whatever points it reads as.
    if (!text || (text->TextSizeRatio() > 0 && text->TextSizeInPoints(page) == points))
        return {};
    return EditText(page, text, ItemRun(*text, History::RunKind::TextSized), canvas,
                    [&](CanvasText& t, const PageWrite& write) {
                        t.SetTextSizeInPoints(page, points, write);
                        t.RenderChanged();
                    });
}

PageChange SetTextBold(CanvasContent& page, const std::shared_ptr<CanvasText>& text, bool bold,
                       const std::shared_ptr<PageCanvas>& canvas) {
    if (!text || text->Bold() == bold)
        return {};
    return EditText(page, text, {}, canvas,
                    [&](CanvasText& t, const PageWrite& write) { t.SetBold(bold, write); });
}

PageChange SetTextItalic(CanvasContent& page, const std::shared_ptr<CanvasText>& text, bool italic,
                         const std::shared_ptr<PageCanvas>& canvas) {
    if (!text || text->Italic() == italic)
        return {};
    return EditText(page, text, {}, canvas,
                    [&](CanvasText& t, const PageWrite& write) { t.SetItalic(italic, write); });
}

PageChange SetTextColour(CanvasContent& page, const std::shared_ptr<CanvasText>& text, Color colour,
                         const std::shared_ptr<PageCanvas>& canvas) {
    if (!text || text->TextColor() == colour)
        return {};
    return EditText(page, text, {}, canvas,
                    [&](CanvasText& t, const PageWrite& write) { t.SetTextColor(colour, write); });
}

PageChange TurnText(CanvasContent& page, const std::shared_ptr<CanvasText>& text,
                    const std::shared_ptr<PageCanvas>& canvas) {
    if (!text)
        return {};
    return EditText(page, text, {}, canvas, [&](CanvasText& t, const PageWrite& write) {
        t.TurnQuarter(page.GetWidth(), page.GetHeight(), write);
    });
}

// --- What the design keys change -----------------------------------------------------------------

PageChange ShuffleFrames(CanvasContent& page, const std::shared_ptr<DropZone>& zone, Random& random) {
    if (!zone)
        return {};
    auto frames = zone->ImageFrames();
    random.Shuffle(frames);
    if (frames == zone->ImageFrames())
        return {};
    return EditZone(page, zone, {}, Lines::Chosen,
                    [&](DropZone& z, const PageWrite& write) { z.SetImageFrames(std::move(frames), write); });
}

PageChange SetZoneFill(CanvasContent& page, const std::shared_ptr<DropZone>& zone, bool fill) {
    if (!zone || zone->Fill() == fill)
        return {};
    return EditZone(page, zone, {}, Lines::Untouched,
                    [&](DropZone& z, const PageWrite& write) { z.SetFill(fill, write); });
}

PageChange SetZoneOpacity(CanvasContent& page, const std::shared_ptr<DropZone>& zone, double opacity,
                          const PersistentObject* runOf) {
    if (!zone)
        return {};
    return EditZone(page, zone, RunOf(runOf ? *runOf : *zone, History::RunKind::Opacity), Lines::Untouched,
                    [&](DropZone& z, const PageWrite& write) { z.SetOpacity(opacity, write); });
}

PageChange SetFrameScale(CanvasContent& page, const std::shared_ptr<ImageFrame>& frame, double scale) {
    return frame
               ? EditZone(page, ListingZone(frame), RunOf(*frame, History::RunKind::Scale), Lines::Untouched,
                          [&](DropZone&, const PageWrite& write) { frame->SetScale(scale, write); })
               : PageChange{};
}

PageChange SetFrameOpacity(CanvasContent& page, const std::shared_ptr<ImageFrame>& frame, double opacity) {
    return frame ? EditZone(page, ListingZone(frame), RunOf(*frame, History::RunKind::Opacity),
                            Lines::Untouched,
                            [&](DropZone&, const PageWrite& write) { frame->SetOpacity(opacity, write); })
                 : PageChange{};
}

PageChange OrderItem(CanvasContent& page, const std::shared_ptr<ICanvasItem>& item, int offset,
                     const PlacedItem& shown, const PageView& view) {
    const auto& children = page.Children();
    const auto found = std::find(children.begin(), children.end(), item);
    if (!item || found == children.end())
        return {};
    const auto target = (found - children.begin()) + offset;
    if (target < 0 || target >= static_cast<std::ptrdiff_t>(children.size()))
        return {};
    return ReorderItem(page, item, static_cast<std::size_t>(target), shown, view);
}

PageChange FlipPage(CanvasContent& page) {
    const TouchedZones touched(page, ZonesOf(page));
    const auto write = Begin(page, nullptr);
    page.FlipSmart(write);
    return touched.Answer(write);
}

// --- What the zone's and the frame's controls change -------------------------------------------

PageChange DealZoneFrames(DropZone& zone, Random& random) {
    return EditSettings(zone, {}, Lines::Chosen, [&](const PageWrite& write) {
        auto frames = zone.ImageFrames();
        random.Shuffle(frames);
        zone.SetImageFrames(std::move(frames), write);
        zone.Invalidate();
    });
}

void ToggleZoneLock(DropZone& zone) {
    // No step of its own (see the header).
    const PageWrite write;
    if (zone.DynamicLineCount())
        zone.Lock(write);
    else
        zone.Unlock(write);
}

void CommitZoneSpacing(DropZone& zone) {
    // Within the drag's step, taken as it began (BeginItemDrag).
    const PageWrite write;
    zone.CommitImageBufferChanges(write);
    ChooseLines(zone.weak_from_this().lock(), write);
}

PageChange SetZoneAspectRatio(DropZone& zone, GlobalDefs::EnumAspectRatio ratio) {
    if (zone.AspectRatio() == ratio)
        return {};
    return EditSettings(zone, {}, Lines::Chosen, [&](const PageWrite& write) {
        zone.SetAspectRatio(ratio, write);
        zone.Invalidate();
    });
}

PageChange AlignZoneImages(DropZone& zone, GlobalDefs::EnumImageAlignment alignment) {
    return EditSettings(zone, RunOf(zone, AlignmentRun(alignment)), Lines::Untouched,
                        [&](const PageWrite& write) { zone.SetImageAlignment(alignment, write); });
}

PageChange SetZoneLineStyle(DropZone& zone, GlobalDefs::EnumLineStyles style) {
    return EditSettings(zone, {}, Lines::Chosen, [&](const PageWrite& write) {
        zone.SetLineStyle(style, write);
        zone.Invalidate();
    });
}

PageChange SetZoneLineCount(DropZone& zone, int count) {
    // A zone of no lines has nowhere to put its images.
    const int kept = std::max(1, count);
    auto change = EditSettings(
        zone, RunOf(zone, History::RunKind::LineCount), Lines::Chosen, [&](const PageWrite& write) {
            ChooseLines(zone.weak_from_this().lock(), write);
            zone.SetDynamicLineCount(false, write);
            zone.SetLineCount(kept, write);
            zone.SetRowSizeLocked(std::vector<bool>(zone.RowSizeLocked().size(), false), write);
            zone.Invalidate();
        });
    // The count asked for is kept though the zone has fewer frames, which show in as many lines:
    // still the edit's step.
    zone.SetLineCount(kept, PageWrite{});
    return change;
}

PageChange LetZoneChooseLineCount(DropZone& zone) {
    return EditSettings(zone, RunOf(zone, History::RunKind::Unlocked), Lines::Chosen,
                        [&](const PageWrite& write) {
                            zone.SetDynamicLineCount(true, write);
                            zone.Invalidate();
                        });
}

void KeepZoneLineCount(DropZone& zone) {
    if (!zone.DynamicLineCount())
        return;
    // No step: the zone shows what it showed.
    const PageWrite write;
    ChooseLines(zone.weak_from_this().lock(), write);
    zone.SetDynamicLineCount(false, write);
}

PageChange LockZoneLine(DropZone& zone, std::size_t line, bool locked) {
    if (line >= zone.RowSizeLocked().size())
        return {};
    return EditSettings(zone, std::nullopt, Lines::Chosen, [&](const PageWrite& write) {
        ChooseLines(zone.weak_from_this().lock(), write);
        zone.SetDynamicLineCount(false, write);
        auto locks = zone.RowSizeLocked();
        if (line < locks.size())
            locks[line] = locked;
        zone.SetRowSizeLocked(std::move(locks), write);
        zone.Invalidate();
    });
}

PageChange SetZoneLineSize(DropZone& zone, std::size_t line, int count) {
    if (line >= zone.RowSizes().size() || zone.RowSizeLocked().size() != zone.RowSizes().size())
        return {};
    return EditSettings(zone, RunOf(zone, History::RunKind::LineSize), Lines::Chosen,
                        [&](const PageWrite& write) {
                            ChooseLines(zone.weak_from_this().lock(), write);
                            auto locks = zone.RowSizeLocked();
                            auto sizes = zone.RowSizes();
                            if (line >= sizes.size() || locks.size() != sizes.size())
                                return;
                            // Some other line stays free to take the photographs left over, but in a zone of
                            // one line.
                            bool otherFree = false;
                            for (std::size_t j = 0; j < locks.size(); ++j)
                                otherFree = otherFree || (j != line && !locks[j]);
                            if (!otherFree)
                                locks[line == 0 && locks.size() >= 2 ? 1 : 0] = false;
                            zone.SetDynamicLineCount(false, write);
                            sizes[line] = count;
                            zone.SetRowSizes(std::move(sizes), write);
                            locks[line] = true;
                            zone.SetRowSizeLocked(std::move(locks), write);
                            zone.Invalidate();
                        });
}

PageChange ShrinkZoneToFrames(PlacedZone& placed) {
    auto& zone = *placed.Zone();
    return EditSettings(zone, RunOf(zone, History::RunKind::ShrunkToFit), Lines::Chosen,
                        [&](const PageWrite& write) {
                            placed.CollapseToImages(write);
                            zone.Invalidate();
                        });
}

PageChange SetZoneValue(DropZone& zone, ZoneValue value, double to, BranderLook* look) {
    struct Row {
        History::RunKind run;
        double BranderLook::*field; // the look's, or none
        void (DropZone::*set)(double, const PageWrite&);
        bool shadow; // the zone's shadow is drawn anew
        Lines lines; // whether the layout's choices may change
    };
    static const Row kRows[] = {
        {History::RunKind::Spacing, &BranderLook::ImageSpacing, &DropZone::SetImageBuffer, false,
         Lines::Chosen},
        {History::RunKind::StrokeWeight, &BranderLook::KeylineThickness, &DropZone::SetKeylineThickness,
         false, Lines::Untouched},
        {History::RunKind::ShadowBlur, &BranderLook::DropShadowBlur, &DropZone::SetDropShadowBlur, true,
         Lines::Untouched},
        {History::RunKind::ShadowDirection, &BranderLook::DropShadowDirection,
         &DropZone::SetDropShadowDirection, false, Lines::Untouched},
        {History::RunKind::ShadowDistance, &BranderLook::DropShadowDistance, &DropZone::SetDropShadowDistance,
         false, Lines::Untouched},
        {History::RunKind::ShadowOpacity, &BranderLook::DropShadowAmount, &DropZone::SetDropShadowAmount,
         true, Lines::Untouched},
        {History::RunKind::HSpacing, nullptr, &DropZone::SetOuterBufferHorizontal, false, Lines::Chosen},
        {History::RunKind::VSpacing, nullptr, &DropZone::SetOuterBufferVertical, false, Lines::Chosen},
    };
    const auto& row = kRows[static_cast<std::size_t>(value)];
    return EditSettings(zone, RunOf(zone, row.run), row.lines, [&](const PageWrite& write) {
        if (look && row.field)
            look->*row.field = to;
        (zone.*row.set)(to, write);
        if (row.shadow)
            zone.ShadowChanged();
    });
}

PageChange SetZoneColour(DropZone& zone, ZoneColour which, Color colour, BranderLook* look) {
    switch (which) {
    case ZoneColour::Keyline:
        return EditSettings(zone, {}, Lines::Untouched, [&](const PageWrite& write) {
            if (look)
                look->KeylineColor = colour;
            zone.SetKeylineColor(colour, write);
        });
    case ZoneColour::Shadow:
        return EditSettings(zone, RunOf(zone, History::RunKind::ShadowColor), Lines::Untouched,
                            [&](const PageWrite& write) {
                                if (look)
                                    look->DropShadowColor = colour;
                                zone.SetDropShadowColor(colour, write);
                                zone.ShadowChanged();
                            });
    case ZoneColour::Background:
        break;
    }
    return EditSettings(zone, RunOf(zone, History::RunKind::BackColor), Lines::Untouched,
                        [&](const PageWrite& write) {
                            if (look)
                                look->BackgroundColor = colour;
                            zone.SetBackgroundColor(look ? kTransparentBlack : colour, write);
                        });
}

PageChange FilterZoneColours(DropZone& zone, GlobalDefs::EnumRecolorType type, double contrast,
                             BranderLook* look) {
    return EditSettings(zone, RunOf(zone, History::RunKind::ColorFilter), Lines::Untouched,
                        [&](const PageWrite& write) {
                            for (const auto& frame : zone.ImageFrames()) {
                                frame->SetRecolorType(GlobalDefs::EnumRecolorType::None, write);
                                frame->SetContrast(contrast, write);
                                frame->Invalidate();
                            }
                            if (look) {
                                look->RecolorType = static_cast<std::int32_t>(type);
                                look->Contrast = contrast;
                            }
                            zone.SetContrast(contrast, write);
                            zone.SetRecolorType(type, write);
                        });
}

PageChange SetZoneContrast(DropZone& zone, double contrast, BranderLook* look) {
    return EditSettings(zone, RunOf(zone, History::RunKind::Contrast), Lines::Untouched,
                        [&](const PageWrite& write) {
                            for (const auto& frame : zone.ImageFrames()) {
                                frame->SetContrast(contrast, write);
                                frame->Invalidate();
                            }
                            if (look)
                                look->Contrast = contrast;
                            zone.SetContrast(contrast, write);
                        });
}

PageChange SetFrameValue(ImageFrame& frame, FrameValue value, double to) {
    switch (value) {
    case FrameValue::Opacity:
        return EditFrameSettings(frame, RunOf(frame, History::RunKind::Opacity), Lines::Untouched,
                                 [&](const PageWrite& write) { frame.SetOpacity(to, write); });
    case FrameValue::Zoom:
        return EditFrameSettings(frame, RunOf(frame, History::RunKind::Zoom), Lines::Untouched,
                                 [&](const PageWrite& write) { frame.SetScale(to, write); });
    case FrameValue::Tilt:
        break;
    }
    return EditFrameSettings(frame, RunOf(frame, History::RunKind::Tilt), Lines::Untouched,
                             [&](const PageWrite& write) { frame.SetTilt(to, write); });
}

PageChange ResetFrameTilt(ImageFrame& frame) {
    if (frame.Tilt() == 0)
        return {};
    return EditFrameSettings(frame, {}, Lines::Untouched,
                             [&](const PageWrite& write) { frame.SetTilt(0, write); });
}

PageChange SetFrameAspectRatio(ImageFrame& frame, std::int32_t ratio, bool wholeLine) {
    const auto zone = frame.ParentDZ();
    return EditFrameSettings(frame, {}, Lines::Chosen, [&](const PageWrite& write) {
        if (zone && wholeLine) {
            ChooseLines(zone, write);
            zone->Lock(write);
            for (const auto& inLine :
                 zone->GetImageFramesInRow(ZoneLineEdits::LineOf(*zone, frame.shared_from_this())))
                inLine->SetAspectRatioSetting(ratio, write);
        } else {
            frame.SetAspectRatioSetting(ratio, write);
        }
    });
}

PageChange FilterFrameColours(ImageFrame& frame, GlobalDefs::EnumRecolorType type, double contrast) {
    return EditFrameSettings(frame, {}, Lines::Untouched, [&](const PageWrite& write) {
        frame.SetRecolorType(type, write);
        frame.SetContrast(contrast, write);
    });
}

PageChange SetFrameContrast(ImageFrame& frame, double contrast) {
    return EditFrameSettings(frame, RunOf(frame, History::RunKind::Contrast), Lines::Untouched,
                             [&](const PageWrite& write) { frame.SetContrast(contrast, write); });
}

PageChange FlipFrame(ImageFrame& frame) {
    return EditFrameSettings(frame, {}, Lines::Untouched, [&](const PageWrite& write) {
        frame.SetFlipHorizontally(!frame.FlipHorizontally(), write);
    });
}

// --- What the design keys move -------------------------------------------------------------------

PageChange NudgeItem(CanvasContent& page, PlacedItem& item, bool horizontal, int toward,
                     const PageView& view) {
    PageChange change{true, {OnThePage(item.DrawnArea(view), view)}};
    const auto write = Begin(page, nullptr, ItemRun(*item.Item(), History::RunKind::Nudged));
    if (const auto zone = std::dynamic_pointer_cast<DropZone>(item.Item())) {
        constexpr auto kNone = GlobalDefs::EnumGuideType::None;
        if (horizontal) {
            zone->SetLeftSnap(kNone, write);
            zone->SetRightSnap(kNone, write);
        } else {
            zone->SetTopSnap(kNone, write);
            zone->SetBottomSnap(kNone, write);
        }
    }
    auto position = item.GetPosition();
    (horizontal ? position.X : position.Y) += toward;
    item.SetPosition(view, position.X, position.Y, write);
    if (const auto zone = std::dynamic_pointer_cast<DropZone>(item.Item()))
        ChooseLines(zone, write);
    AddArea(change, OnThePage(item.DrawnArea(view), view));
    return change;
}

PageChange NudgeCrop(const PlacedZone& zone, PlacedFrame& frame, bool horizontal, int toward) {
    return EditSettings(*zone.Zone(), RunOf(*frame.Frame(), History::RunKind::MaskNudged), Lines::Untouched,
                        [&](const PageWrite& write) {
                            if (horizontal)
                                frame.SetShiftCenterX(frame.ShiftCenterX() - toward);
                            else
                                frame.SetShiftCenterY(frame.ShiftCenterY() - toward);
                            zone.CommitCenterChanges(frame, write);
                        });
}

// --- The page as a whole -------------------------------------------------------------------------

PageChange MirrorPage(CanvasContent& page) {
    const TouchedZones touched(page, ZonesOf(page));
    const auto write = Begin(page, nullptr);
    page.FlipHorizontally(write);
    return touched.Answer(write);
}

PageChange SetBackgroundColour(CanvasContent& page, Color colour) {
    if (page.GetBackgroundColor() == colour)
        return {};
    Begin(page, nullptr);
    page.SetBackgroundColor(colour);
    return {true, {kWholePage}};
}

PageChange AddZone(CanvasContent& page, const std::shared_ptr<DropZone>& zone) {
    if (AppLog::NilTestFailed(&page, zone, "zone") || Lists(page, zone))
        return {};
    const TouchedZones touched(page, {zone});
    const auto write = Begin(page, zone);
    zone->Invalidate();
    return touched.Answer(write);
}

PageChange AddZone(CanvasContent& page, PlacedZone& placed, platform::Point at, const PageView& view) {
    const auto& zone = placed.Zone();
    if (Lists(page, zone))
        return {};
    const TouchedZones touched(page, {zone});
    const auto write = Begin(page, zone);
    placed.SetPosition(view, at.X, at.Y, write);
    zone->Invalidate();
    return touched.Answer(write);
}

PageChange TakeItemsOf(CanvasContent& page, const CanvasContent& design) {
    const auto write = Begin(page, nullptr);
    page.SetChildren({});
    for (const auto& item : design.Children()) {
        page.AddChild(item);
        item->Invalidate();
    }
    for (const auto& zone : ZonesOf(page))
        ChooseLines(zone, write);
    return {true, {kWholePage}};
}

void BeginPageMove(const CanvasContent&) {
    History::Record();
}

} // namespace PageEdits
