#include "album/planner/AlbumPlannerView.h"

#include "album/model/Album.h"
#include "album/model/AlbumEdits.h"
#include "album/planner/AlbumLayoutArray.h"
#include "album/planner/AlbumPlannerPage.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/config/InstallationSettings.h"
#include "core/extensions/TextExtensions.h"
#include "model/project/History.h"
#include "platform/Dialogs.h"
#include "platform/MainThread.h"
#include "ui/widgets/FlatUILabel.h"

#include <algorithm>

namespace {

bool ShowsType(const GenericPlannerPage& tile, const char* type) {
    const auto& page = tile.Content();
    return page && page->PageType() == type;
}

// The page's position in the album's list, compared by identity; -1 when it is not there.
int IndexInAlbum(const Album& album, const CanvasContent* page) {
    const auto found = std::find_if(album.Pages.begin(), album.Pages.end(),
                                    [page](const auto& each) { return each.get() == page; });
    return found == album.Pages.end() ? -1 : static_cast<int>(found - album.Pages.begin());
}

} // namespace

AlbumPlannerView::AlbumPlannerView(const std::shared_ptr<AlbumLayoutArray>& layouts,
                                   AlbumSizeWizardOpener openSizeWizard)
    : mPlannerLayoutsArray(layouts), mOpenSizeWizard(std::move(openSizeWizard)) {}

std::shared_ptr<Album> AlbumPlannerView::CurrentAlbum() const {
    return std::dynamic_pointer_cast<Album>(CurrentSubProject());
}

void AlbumPlannerView::SetCurrentAlbum(const std::shared_ptr<Album>& album) {
    SetCurrentSubProject(album);
}

void AlbumPlannerView::SetAutoDesignNewPages(bool on) {
    mAutoDesignNewPages = on;
    for (const auto& tile : Pages())
        if (const auto albumTile = std::dynamic_pointer_cast<AlbumPlannerPage>(tile))
            albumTile->SetAutoDesignWhenPopulated(on);
}

// --- Opening ----------------------------------------------------------------------------------

void AlbumPlannerView::Event_Open() {
    GenericPlannerView::Event_Open();
    const std::weak_ptr<AlbumPlannerView> weak =
        std::static_pointer_cast<AlbumPlannerView>(shared_from_this());
    PageIndexChangedHandlers().Add([weak](GenericPlannerView&, GenericPlannerPage& tile, int newIndex) {
        if (const auto view = weak.lock())
            view->Event_PageIndexChanged(tile, newIndex);
    });
    // The size error is met in the middle of a layout: the message box and the wizard wait until
    // it has ended, so the modal loop never runs inside a half-done layout.
    SizeErrorHandlers().Add([weak](GenericPlannerView&) {
        platform::PostToMainThread([weak] {
            if (const auto view = weak.lock())
                view->ShowAlbumSizeError();
        });
        return true;
    });
}

void AlbumPlannerView::Event_Resized() {
    if (Visible() && Scrollbar())
        PositionPages();
}

// --- Synchronising with the album -------------------------------------------------------------

void AlbumPlannerView::SetAlbum(const std::shared_ptr<Album>& album) {
    SetCurrentAlbum(album);
    SyncToProject(false);
}

void AlbumPlannerView::SyncToProject(bool force) {
    const auto album = CurrentAlbum();
    if (!album)
        return;
    const auto& tiles = Pages();
    bool differs = tiles.size() != album->Pages.size() + 1;
    for (std::size_t i = 0; !differs && i < album->Pages.size(); ++i)
        differs = tiles[i]->Content() != album->Pages[i];
    if (!differs && !force)
        return;

    while (!Pages().empty()) {
        const auto tile = Pages().back();
        if (force && tile->Canvas())
            tile->Canvas()->ClearCaches();
        RemovePage(tile, true);
    }
    for (const auto& page : album->Pages) {
        auto tile = std::make_shared<AlbumPlannerPage>(page);
        Pages().push_back(tile);
        tile->SetAutoDesignWhenPopulated(mAutoDesignNewPages);
        AddHandlersToPage(tile);
        AddChild(tile);
    }
    auto blank = MakeBlankPage();
    if (!Pages().empty() && ShowsType(*Pages().back(), AlbumPage::kTypeSingle))
        Pages().insert(Pages().end() - 1, std::move(blank));
    else
        Pages().push_back(std::move(blank));
    PositionPages();
}

// --- Layout and labels ------------------------------------------------------------------------

double AlbumPlannerView::PageWHRatio() const {
    const auto album = CurrentAlbum();
    const auto size = album ? album->PrintSize() : nullptr;
    if (!size || size->PixelWidth() <= 0 || size->PixelHeight() <= 0)
        return 0;
    return static_cast<double>(size->PixelWidth()) / size->PixelHeight();
}

void AlbumPlannerView::PositionPages() {
    if (!CurrentAlbum())
        return;
    GenericPlannerView::PositionPages();
    const auto& tiles = Pages();
    if (tiles.size() >= 2 && ShowsType(*tiles.back(), AlbumPage::kTypeSingle)) {
        const auto align = [](const std::shared_ptr<GenericPlannerPage>& tile, bool right) {
            if (const auto albumTile = std::dynamic_pointer_cast<AlbumPlannerPage>(tile))
                albumTile->SetRightAlignSingles(right);
        };
        align(tiles[0], true);
        align(tiles[1], true);
        align(tiles.back(), false);
    }
    NumberPages();
}

void AlbumPlannerView::NumberPages() {
    std::vector<std::string> types;
    for (const auto& tile : Pages())
        types.push_back(tile->Content() ? tile->Content()->PageType() : std::string());
    const auto labels = PageLabels(types);
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (const auto& label = Pages()[i]->Label())
            label->SetText(labels[i]);
    mRenumbered.Raise(*this);
}

std::vector<std::string> AlbumPlannerView::PageLabels(const std::vector<std::string>& pageTypes) {
    std::vector<std::string> labels;
    int n = 1;
    for (const auto& type : pageTypes) {
        if (type == AlbumPage::kTypeCover) {
            labels.emplace_back(kCover);
        } else if (type == AlbumPage::kTypeSingle) {
            labels.push_back(std::string(kPage) + " " + std::to_string(n));
            n += 1;
        } else if (!type.empty()) {
            labels.push_back(std::string(kPages) + " " + std::to_string(n) + "-" + std::to_string(n + 1));
            n += 2;
        } else {
            labels.emplace_back();
        }
    }
    return labels;
}

void AlbumPlannerView::ResetView() {
    if (const auto layouts = PlannerLayoutsArray())
        layouts->SetVisible(false);
    ShowPages();
}

// --- Tiles and their handlers -----------------------------------------------------------------

std::shared_ptr<GenericPlannerPage> AlbumPlannerView::ConstructPage() {
    auto tile = std::make_shared<AlbumPlannerPage>();
    tile->SetAutoDesignWhenPopulated(mAutoDesignNewPages);
    return tile;
}

std::shared_ptr<GenericPlannerPage> AlbumPlannerView::MakeBlankPage() {
    History::StartBackgroundSave();
    return GenericPlannerView::MakeBlankPage();
}

void AlbumPlannerView::AddHandlersToPage(const std::shared_ptr<GenericPlannerPage>& page) {
    GenericPlannerView::AddHandlersToPage(page);
    const std::weak_ptr<AlbumPlannerView> weak =
        std::static_pointer_cast<AlbumPlannerView>(shared_from_this());
    page->SelectLayoutHandlers().Add([weak](GenericPlannerPage& tile) {
        if (const auto view = weak.lock())
            view->OnLayoutsButtonPressed(tile);
    });
}

bool AlbumPlannerView::CanSwapPages(const GenericPlannerPage& a, const GenericPlannerPage& b) const {
    return GenericPlannerView::CanSwapPages(a, b) && ShowsType(a, AlbumPage::kTypeSpread) &&
           ShowsType(b, AlbumPage::kTypeSpread);
}

void AlbumPlannerView::OnLayoutsButtonPressed(GenericPlannerPage& tile) {
    const auto layouts = PlannerLayoutsArray();
    if (!layouts)
        return;
    layouts->SetCanvas(tile.Canvas());
    layouts->RemakePages(false);
    layouts->SetVisible(true);
}

// --- Planner edits ----------------------------------------------------------------------------

void AlbumPlannerView::Event_PageIndexChanged(GenericPlannerPage& tile, int newIndex) {
    const auto album = CurrentAlbum();
    if (!album)
        return;
    const int from = IndexInAlbum(*album, tile.Content().get());
    if (from < 0)
        return;
    auto page = album->Pages[static_cast<std::size_t>(from)];
    album->Pages.erase(album->Pages.begin() + from);
    const auto at = std::min(static_cast<std::size_t>(std::max(newIndex, 0)), album->Pages.size());
    album->InsertPage(at, std::move(page));
    album->SetPageIndexProperties();
}

void AlbumPlannerView::DeletePage(GenericPlannerPage& page) {
    if (const auto album = CurrentAlbum())
        AlbumEdits::RemovePage(*album, page.Content());
    GenericPlannerView::DeletePage(page);
    mRenumbered.Raise(*this);
}

void AlbumPlannerView::PageCreated(GenericPlannerPage& page, const std::shared_ptr<CanvasContent>& content) {
    const auto album = CurrentAlbum();
    const auto albumPage = std::dynamic_pointer_cast<AlbumPage>(content);
    if (album && albumPage) {
        const auto found = std::find_if(Pages().begin(), Pages().end(),
                                        [&page](const auto& tile) { return tile.get() == &page; });
        const auto index = std::min(static_cast<std::size_t>(found - Pages().begin()), album->Pages.size());
        album->InsertPage(index, albumPage);
        albumPage->SetProjectItemId(album->Id());
        album->SetPageIndexProperties();
        BackgroundSave();
    }
    GenericPlannerView::PageCreated(page, content);
}

void AlbumPlannerView::BackgroundSave() {
    if (const auto album = CurrentAlbum())
        History::SaveInBackground(album);
}

// --- The album-size error ---------------------------------------------------------------------

void AlbumPlannerView::ShowAlbumSizeError() {
    platform::Dialogs().ShowMessage(Extensions::ReplaceAll(
        kAlbumSizeError, "{0}", InstallationSettings::Value(GenericPlannerView::kSupportSiteSetting)));
    if (mOpenSizeWizard)
        mOpenSizeWizard(CurrentAlbum(), RecursiveParent());
}
