#pragma once
// The steps the page's edits share (the edits' own files alone include this): the undo step taken
// with the right to write, the areas an edit answers, the zones it touched and the lines they choose
// as the page's print lays them out, and the frames of edits of a zone's or a frame's settings.
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageChange.h"
#include "model/page/PageWrite.h"
#include "model/project/HistoryRun.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ICanvasItem;
class PageView;
class PersistentObject;

namespace PageEdits::Steps {

// Where a drawing reaches on the view, as fractions of the page.
Math::AABB OnThePage(const platform::Rect& drawn, const PageView& view);

// The area joins the change unless it holds it already.
void AddArea(PageChange& change, const Math::AABB& area);

// Whether the page lists the item among its items.
bool Lists(const CanvasContent& page, const std::shared_ptr<ICanvasItem>& item);

// Where the zone lies, in fractions of the page: its own place on the page; nothing for a zone no
// page lists yet. Each view showing it repaints where it drew it too.
std::optional<Math::AABB> AreaOf(const DropZone& zone);

// The zone's lines and the fractions of its edges on guides as its print (and every view) lays it
// out: what each edit that changes a zone's frames, place or settings ends with, and what an edit
// that works on the zone's lines starts from, after its undo step (views that laid the zone out
// afresh, a photograph edited elsewhere into another shape, may have chosen other lines than those
// the file kept).
void ChooseLines(const std::shared_ptr<DropZone>& zone, const PageWrite& write);

// Whether an edit can change what the zones' layouts choose (their frames, their place, their
// shape or spacing), and so ends with ChooseLines, or changes only what the frames show.
enum class LineChoice { Chosen, Untouched };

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
    PageChange Answer(const PageWrite& write, LineChoice lines = LineChoice::Chosen) const {
        PageChange change{true, mBefore.Areas};
        for (const auto& zone : mZones) {
            if (lines == LineChoice::Chosen)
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
PageWrite Step(std::optional<History::Run> run);

// Every edit starts here: the undo step, the page's thumbnail, and a zone the page does not list
// yet put on top of it. Answers the right to change the page's items.
PageWrite Begin(CanvasContent& page, const std::shared_ptr<DropZone>& zone,
                std::optional<History::Run> run = {});

// A step of a run of like edits of one item: its Id and the kind of edit (none for an item that is
// not stored, whose edits are steps of their own).
std::optional<History::Run> ItemRun(const ICanvasItem& item, History::RunKind kind);

// The zone the frame names, when it lists the frame; nothing for a frame of no zone, or one its zone
// does not list.
std::shared_ptr<DropZone> ListingZone(const std::shared_ptr<ImageFrame>& frame);

// An edit of a setting of a zone the page lists (or of one of its frames), described by
// `run` when it is a step of one: the zone changed by `change` once the step is taken, and where it
// was drawn and is drawn. Nothing for a zone the page does not list.
template <typename Change>
PageChange EditZone(CanvasContent& page, const std::shared_ptr<DropZone>& zone,
                    std::optional<History::Run> run, LineChoice lines, Change&& change) {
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
PageChange EditSettings(DropZone& zone, std::optional<History::Run> run, LineChoice lines, Change&& change) {
    PageChange answer{true, {}};
    if (const auto area = AreaOf(zone))
        AddArea(answer, *area);
    const auto write = Step(std::move(run));
    if (const auto page = zone.ListedPage())
        page->SetThumbnail(nullptr);
    change(write);
    if (lines == LineChoice::Chosen)
        ChooseLines(zone.weak_from_this().lock(), write);
    if (const auto area = AreaOf(zone))
        AddArea(answer, *area);
    return answer;
}

// A step of a run of like edits of one stored object.
History::Run RunOf(const PersistentObject& object, History::RunKind kind);

} // namespace PageEdits::Steps
