#include "album/designer/AlbumSpreadOperations.h"

#include "album/model/Album.h"
#include "album/model/AlbumEdits.h"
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
#include "model/page/TextEdits.h"
#include "model/project/History.h"
#include "modules/framework/GenericPlannerPage.h"
#include "modules/framework/GenericPlannerView.h"

#include <algorithm>

namespace AlbumSpreadOperations {

namespace {

std::shared_ptr<CanvasContent> ShowPage(Album& album, OrvixCanvas& canvas, std::size_t position) {
    auto page = album.Pages[position];
    canvas.SetPage(page);
    History::SetTarget(page, true);
    return page;
}

} // namespace

std::shared_ptr<AlbumPage> AddSpread(const std::shared_ptr<Album>& album, OrvixCanvas& canvas) {
    auto spread = AlbumEdits::AddSpread(album, canvas.Page());
    canvas.SetPage(spread);
    return spread;
}

std::shared_ptr<CanvasContent> PageAfterHistoryStep(const Album& album,
                                                    const std::shared_ptr<CanvasContent>& page,
                                                    int formerPosition,
                                                    const std::vector<Guid>& spreadsBefore) {
    if (album.Pages.empty())
        return nullptr;
    for (const auto& candidate : album.Pages)
        if (std::find(spreadsBefore.begin(), spreadsBefore.end(), candidate->Id()) == spreadsBefore.end())
            return candidate;
    if (page) {
        for (const auto& candidate : album.Pages)
            if (candidate == page || candidate->Id() == page->Id())
                return candidate;
    }
    const int last = static_cast<int>(album.Pages.size()) - 1;
    return album.Pages[static_cast<std::size_t>(std::clamp(formerPosition - 1, 0, last))];
}

std::shared_ptr<DropZone> DuplicateDropZone(OrvixCanvas& canvas) {
    const auto zone = canvas.SelectedDZ();
    const auto page = zone ? canvas.Page() : nullptr;
    if (!page)
        return nullptr;
    auto copy = std::dynamic_pointer_cast<DropZone>(zone->CloneDeep());
    if (!copy)
        return nullptr;
    AlbumEdits::EmptyFrames(copy);
    // Moved where the canvas places it before the page lists it: its fractions are all the page
    // gets.
    const auto placed = canvas.Items().Placing(copy);
    if (!placed)
        return nullptr;
    auto position = placed->GetPosition();
    position.X += position.X < canvas.View().CanvasWidth() / 2.0 ? 20 : -20;
    position.Y += position.Y < canvas.View().CanvasHeight() / 2.0 ? 20 : -20;
    PageEdits::AddZone(*page, *placed, position, canvas.View());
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
    const auto page = canvas.Page();
    if (!page)
        return;
    canvas.DeselectAll();
    PageEdits::MirrorPage(*page);
    canvas.Invalidate();
}

void SetBackgroundColor(OrvixCanvas& canvas, Color color) {
    const auto page = canvas.Page();
    if (!page)
        return;
    if (PageEdits::SetBackgroundColour(*page, color).Made)
        canvas.Invalidate();
}

void LayoutPage(OrvixCanvas& canvas, GenericPlannerView& planner, GlobalDefs::EnumPageLayoutPreset preset) {
    if (canvas.Visible()) {
        const auto page = std::dynamic_pointer_cast<AlbumPage>(canvas.Page());
        AlbumEdits::LayOutPage(page.get(), preset);
        if (page) {
            canvas.DeselectAll();
            canvas.Invalidate();
        }
        return;
    }
    const auto page =
        planner.Visible() ? std::dynamic_pointer_cast<AlbumPage>(planner.SelectedPage()) : nullptr;
    AlbumEdits::LayOutPage(page.get(), preset);
    if (!page)
        return;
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

std::shared_ptr<CanvasText> AddTextArea(OrvixCanvas& canvas, const std::string& text) {
    const auto page = canvas.Page();
    if (!page)
        return nullptr;
    const int w = canvas.Width();
    const int h = canvas.Height();
    // A box of half the canvas's width and a quarter of its height, a quarter in from its corner.
    auto area = PageEdits::AddText(*page, text, {w / 4, h / 4, w / 2, h / 4}, canvas.PageSurface());
    canvas.Invalidate();
    return area;
}

} // namespace AlbumSpreadOperations
