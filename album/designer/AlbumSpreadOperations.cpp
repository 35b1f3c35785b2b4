#include "album/designer/AlbumSpreadOperations.h"

#include "album/model/Album.h"
#include "album/model/AlbumPage.h"
#include "album/planner/AlbumLayoutArray.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/types/Date.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/Pagemold.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasText.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageEdits.h"
#include "model/page/PlacedText.h"
#include "model/project/History.h"
#include "modules/framework/GenericPlannerPage.h"
#include "modules/framework/GenericPlannerView.h"

#include <algorithm>

namespace AlbumSpreadOperations {

namespace {

// The description of the undo step of an added spread.
constexpr const char* kAddSpreadStep = "Add Spread";

// A deep copy keeps the stored Id of each frame's zone but not the live link to it.
void EmptyFrames(const std::shared_ptr<DropZone>& zone) {
    for (const auto& frame : zone->ImageFrames()) {
        frame->SetParentDZ(zone);
        frame->SetImage(nullptr);
    }
}

std::shared_ptr<CanvasContent> ShowPage(Album& album, OrvixCanvas& canvas, std::size_t position) {
    auto page = album.Pages[position];
    canvas.SetPage(page);
    History::SetTarget(page, true);
    return page;
}

bool IsSingle(const std::shared_ptr<AlbumPage>& page) {
    return page->PageType() == AlbumPage::kTypeSingle;
}

} // namespace

int PositionOf(const Album& album, const std::shared_ptr<CanvasContent>& page) {
    const auto found = std::find(album.Pages.begin(), album.Pages.end(), page);
    return found == album.Pages.end() ? -1 : static_cast<int>(found - album.Pages.begin());
}

std::shared_ptr<AlbumPage> InsertSpreadAfter(Album& album, const std::shared_ptr<CanvasContent>& current) {
    const int i = PositionOf(album, current);
    const int last = static_cast<int>(album.Pages.size()) - 1;
    int p = i + 1;
    if (i >= 0 && i == last && IsSingle(album.Pages[i]))
        p = i;
    else if (i == 0 && album.Pages.size() >= 3 && IsSingle(album.Pages[1]))
        p = 2;
    auto spread = std::make_shared<AlbumPage>(album.Id());
    album.InsertPage(static_cast<std::size_t>(p), spread);
    album.SetPageIndexProperties();
    return spread;
}

std::shared_ptr<AlbumPage> AddSpread(const std::shared_ptr<Album>& album, OrvixCanvas& canvas) {
    History::SetTarget(album, true);
    History::Record(kAddSpreadStep);
    auto spread = InsertSpreadAfter(*album, canvas.Page());
    canvas.SetPage(spread);
    return spread;
}

std::shared_ptr<CanvasContent>
PageAfterHistoryStep(const Album& album, const std::shared_ptr<CanvasContent>& page, int formerPosition) {
    if (album.Pages.empty())
        return nullptr;
    if (page) {
        for (const auto& candidate : album.Pages)
            if (candidate == page || candidate->Id() == page->Id())
                return candidate;
    }
    const int last = static_cast<int>(album.Pages.size()) - 1;
    return album.Pages[static_cast<std::size_t>(std::clamp(formerPosition - 1, 0, last))];
}

bool RemovePage(Album& album, const std::shared_ptr<CanvasContent>& page) {
    const int position = PositionOf(album, page);
    if (position < 0)
        return false;
    History::Record("");
    album.Pages.erase(album.Pages.begin() + position);
    album.SetPageIndexProperties();
    return true;
}

std::shared_ptr<AlbumPage> DuplicateSpread(Album& album, const std::shared_ptr<CanvasContent>& spread) {
    if (!spread || spread->PageType() != AlbumPage::kTypeSpread)
        return nullptr;
    const int position = PositionOf(album, spread);
    if (position < 0)
        return nullptr;
    History::Record("");
    auto copy = std::dynamic_pointer_cast<AlbumPage>(spread->CloneDeep());
    if (!copy)
        return nullptr;
    for (auto item = copy->Children().rbegin(); item != copy->Children().rend(); ++item)
        if (auto zone = std::dynamic_pointer_cast<DropZone>(*item))
            EmptyFrames(zone);
    album.Pages.insert(album.Pages.begin() + position + 1, copy);
    album.SetPageIndexProperties();
    return copy;
}

std::shared_ptr<DropZone> DuplicateDropZone(OrvixCanvas& canvas) {
    const auto zone = canvas.SelectedDZ();
    const auto page = zone ? canvas.Page() : nullptr;
    if (!page)
        return nullptr;
    History::Record("");
    auto copy = std::dynamic_pointer_cast<DropZone>(zone->CloneDeep());
    if (!copy)
        return nullptr;
    EmptyFrames(copy);
    // Moved where the canvas places it before the page lists it: its fractions are all the page
    // gets.
    const auto placed = canvas.Items().Placing(copy);
    if (!placed)
        return nullptr;
    auto position = placed->GetPosition();
    position.X += position.X < canvas.View().CanvasWidth() / 2.0 ? 20 : -20;
    position.Y += position.Y < canvas.View().CanvasHeight() / 2.0 ? 20 : -20;
    placed->SetPosition(canvas.View(), position.X, position.Y);
    page->AddChild(copy);
    copy->Invalidate();
    canvas.InvalidateAll();
    return copy;
}

std::shared_ptr<CanvasContent> NextPage(Album& album, OrvixCanvas& canvas) {
    if (album.Pages.empty())
        return nullptr;
    const auto next = static_cast<std::size_t>(PositionOf(album, canvas.Page()) + 1);
    return ShowPage(album, canvas, next < album.Pages.size() ? next : 0);
}

std::shared_ptr<CanvasContent> PreviousPage(Album& album, OrvixCanvas& canvas) {
    if (album.Pages.empty())
        return nullptr;
    const int i = PositionOf(album, canvas.Page());
    return ShowPage(album, canvas, i > 0 ? static_cast<std::size_t>(i - 1) : album.Pages.size() - 1);
}

void FlipPage(OrvixCanvas& canvas) {
    if (!canvas.Page())
        return;
    History::Record("");
    canvas.FlipPageHorizontally();
    canvas.Invalidate();
}

void SetBackgroundColor(OrvixCanvas& canvas, Color color) {
    const auto page = canvas.Page();
    if (!page)
        return;
    History::Record("");
    page->SetBackgroundColor(color);
    canvas.Invalidate();
}

void LayoutPage(OrvixCanvas& canvas, GenericPlannerView& planner, GlobalDefs::EnumPageLayoutPreset preset) {
    History::Record("");
    if (canvas.Visible()) {
        if (const auto page = std::dynamic_pointer_cast<AlbumPage>(canvas.Page())) {
            page->AutoLayout(preset, nullptr);
            canvas.DeselectAll();
            canvas.Invalidate();
        }
        return;
    }
    if (!planner.Visible())
        return;
    const auto page = std::dynamic_pointer_cast<AlbumPage>(planner.SelectedPage());
    if (!page)
        return;
    page->AutoLayout(preset, nullptr);
    planner.Pages().at(static_cast<std::size_t>(planner.SelectedPageIndex()))->Invalidate();
}

void ToggleLayoutPicker(AlbumLayoutArray& picker, const std::shared_ptr<OrvixCanvas>& canvas) {
    if (picker.Visible()) {
        picker.SetVisible(false);
        return;
    }
    picker.SetCanvas(canvas);
    picker.SetPagesInvalid(true);
    picker.RemakePages(false);
    picker.SetVisible(true);
}

std::shared_ptr<Pagemold> PinnedDesign(const CanvasContent& page, const std::string& name) {
    auto design = std::make_shared<Pagemold>();
    design->Name = name;
    design->Pinned = true;
    design->LastUsed = Date::Now();
    std::shared_ptr<DropZone> mainZone;
    for (std::size_t i = 0; i < page.Children().size(); ++i) {
        const auto zone = std::dynamic_pointer_cast<DropZone>(page.Children()[i]);
        if (!zone)
            continue;
        auto copy = std::dynamic_pointer_cast<DropZone>(zone->CloneDeep());
        if (!copy)
            continue;
        if (!copy->DynamicLineCount())
            copy->SetRowSizeLocked(std::vector<bool>(copy->RowSizeLocked().size(), true));
        // Zones are compared by their share of the page, which orders them as their rectangles do.
        const auto area = [](const DropZone& z) { return z.WidthPercent() * z.HeightPercent(); };
        const bool candidate = copy->ImageFrames().size() == 1 && !copy->BackgroundDZ();
        copy->SetMainImage(false);
        if (candidate && (!mainZone || area(*copy) > area(*mainZone))) {
            if (mainZone)
                mainZone->SetMainImage(false);
            copy->SetMainImage(true);
            mainZone = copy;
        }
        copy->SetImageFrames({});
        copy->SetPageId(design->Id());
        design->DropZones.push_back(std::move(copy));
    }
    return design;
}

std::shared_ptr<CanvasText> AddTextArea(OrvixCanvas& canvas, const std::string& text) {
    const auto page = canvas.Page();
    if (!page)
        return nullptr;
    auto area = std::make_shared<CanvasText>(page->Id());
    const auto view = canvas.View();
    const int w = canvas.Width();
    const int h = canvas.Height();
    // A box of half the canvas's width and a quarter of its height, a quarter in from its corner:
    // its fractions of the canvas are the text's.
    PlacedText box(area);
    box.SetSize(view, w / 2, h / 4);
    box.SetPosition(view, w / 4, h / 4);
    area->SetText(text);
    PageEdits::AddText(*page, area, canvas.PageSurface());
    canvas.Invalidate();
    return area;
}

int RemovePatternBackgrounds(Album& album, const std::vector<Guid>& patternIds) {
    const auto showsPattern = [&](const DropZone& zone) {
        return zone.BackgroundDZ() && !zone.ImageFrames().empty() &&
               std::find(patternIds.begin(), patternIds.end(), zone.ImageFrames().front()->ImageId()) !=
                   patternIds.end();
    };
    int removed = 0;
    for (const auto& page : album.Pages) {
        const auto& children = page->Children();
        const auto found = std::find_if(children.begin(), children.end(), [&](const auto& child) {
            const auto zone = std::dynamic_pointer_cast<DropZone>(child);
            return zone && showsPattern(*zone);
        });
        if (found == children.end())
            continue;
        page->RemoveChild(*found);
        page->SetThumbnail(nullptr);
        ++removed;
    }
    return removed;
}

} // namespace AlbumSpreadOperations
