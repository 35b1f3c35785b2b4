#include "album/model/AlbumEdits.h"

#include "album/model/Album.h"
#include "album/model/AlbumPage.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/project/History.h"

#include <algorithm>

namespace {

bool IsSingle(const std::shared_ptr<AlbumPage>& page) {
    return page->PageType() == AlbumPage::kTypeSingle;
}

bool IsSpread(const std::shared_ptr<AlbumPage>& page) {
    return page->PageType() == AlbumPage::kTypeSpread;
}

// A step of the page's own, its thumbnail dropped.
void BeginPageEdit(AlbumPage& page) {
    History::Record();
    page.SetThumbnail(nullptr);
}

} // namespace

namespace AlbumEdits {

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
    auto spread = std::make_shared<AlbumPage>(album.Engine(), album.Id());
    album.InsertPage(static_cast<std::size_t>(p), spread);
    album.SetPageIndexProperties();
    return spread;
}

void EmptyFrames(const std::shared_ptr<DropZone>& zone) {
    const PageWrite write;
    for (const auto& frame : zone->ImageFrames()) {
        frame->SetParentDZ(zone, write);
        frame->SetImage(nullptr, write);
    }
}

void SetEveryBackground(Album& album, const std::shared_ptr<Image>& image) {
    const PageWrite write;
    for (const auto& page : album.Pages) {
        page->SetBackgroundImage(image, write);
        page->SetThumbnail(nullptr);
    }
}

int RemovePatternBackgrounds(Album& album, const std::vector<Guid>& patternIds) {
    const auto showsPattern = [&](const DropZone& zone) {
        return zone.BackgroundDZ() && !zone.ImageFrames().empty() &&
               std::find(patternIds.begin(), patternIds.end(), zone.ImageFrames().front()->ImageId()) !=
                   patternIds.end();
    };
    const PageWrite write;
    int removed = 0;
    for (const auto& page : album.Pages) {
        const auto& children = page->Children();
        const auto found = std::find_if(children.begin(), children.end(), [&](const auto& child) {
            const auto zone = std::dynamic_pointer_cast<DropZone>(child);
            return zone && showsPattern(*zone);
        });
        if (found == children.end())
            continue;
        page->RemoveChild(*found, write);
        page->SetThumbnail(nullptr);
        ++removed;
    }
    return removed;
}

bool HoldsDesign(const Album& album) {
    return std::any_of(album.Pages.begin(), album.Pages.end(), [](const std::shared_ptr<AlbumPage>& page) {
        return page && (IsSpread(page) || !page->Children().empty());
    });
}

std::shared_ptr<AlbumPage> AddSpread(const std::shared_ptr<Album>& album,
                                     const std::shared_ptr<CanvasContent>& after) {
    History::SetTarget(album, true);
    History::Record();
    return InsertSpreadAfter(*album, after);
}

bool RemovePage(Album& album, const std::shared_ptr<CanvasContent>& page) {
    const int position = PositionOf(album, page);
    if (position < 0)
        return false;
    History::Record();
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
    auto copy = std::dynamic_pointer_cast<AlbumPage>(spread->CloneDeep());
    if (!copy)
        return nullptr;
    for (auto item = copy->Children().rbegin(); item != copy->Children().rend(); ++item)
        if (auto zone = std::dynamic_pointer_cast<DropZone>(*item))
            EmptyFrames(zone);
    History::Record();
    album.Pages.insert(album.Pages.begin() + position + 1, copy);
    album.SetPageIndexProperties();
    return copy;
}

bool ClearAlbum(const std::shared_ptr<Album>& album) {
    if (!album || !HoldsDesign(*album))
        return false;
    if (History::Target() != album)
        History::SetTarget(album, true);
    History::Record();
    auto& pages = album->Pages;
    for (auto index = pages.size(); index-- > 0;) {
        const auto& page = pages[index];
        if (!page)
            continue;
        if (IsSpread(page)) {
            pages.erase(pages.begin() + static_cast<std::ptrdiff_t>(index));
        } else if (!page->Children().empty()) {
            page->SetChildren({}, PageWrite{});
            page->SetThumbnail(nullptr);
        }
    }
    album->SetPageIndexProperties();
    return true;
}

void BeginPlannerDrop() {
    History::Record();
}

void LayOutPage(AlbumPage* page, GlobalDefs::EnumPageLayoutPreset preset) {
    if (!page) {
        History::Record();
        return;
    }
    BeginPageEdit(*page);
    page->AutoLayout(preset, nullptr);
}

void DesignPage(AlbumPage& page) {
    BeginPageEdit(page);
    page.AutoSelectLayout(nullptr, false, false);
}

void ShufflePage(AlbumPage& page) {
    BeginPageEdit(page);
    page.ShuffleImages(nullptr);
}

} // namespace AlbumEdits
