// What a long day's work leaves the program holding, as the photographer works in its main window.
// BM_BrowserScrollMemory: a shoot of 10,000 photographs (1200 x 800, camera-like) added through
// "+ ADD PHOTOS", the image browser opened on all of them and its grid scrolled a screenful at a
// time through the whole shoot, each screenful drawn with its thumbnails as the window draws it,
// then the browser closed. What the process holds at rest before the browser opened
// ("before_mb"), with the grid shown at rest before the scroll ("shown_before_scroll_mb") and
// after it ("shown_mb"), and at rest after the close ("after_mb"); goals: shown_mb at most
// shown_before_scroll_mb plus the pictures of three screenfuls and 50 MB ("goal_shown_mb",
// "shown_to_goal"; "screenfuls_of_pictures_mb" is three times the fitted thumbnails of the cells in
// view and the decoded thumbnails they are fitted from), and after_mb within 1.1 times before_mb
// ("after_to_before"). "thumbs_held_most" is the most cells of the grid that held a fitted
// thumbnail at once, "decoded_shown" and "decoded_after" the decoded thumbnails held at rest after
// the scroll and once the browser has closed.
// BM_PlannerScrollMemory: a brander of 200 photographs from a camera (24 megapixels, as
// ShootPhotos makes them), its planner shown and scrolled down through every page and up again,
// each step drawn as the window draws it, then left at rest in the planner; then the wall
// gallery visited and the planner shown again. What the process holds with the planner shown at
// rest before the scroll ("before_mb"), at the most while it scrolls ("peak_mb", and
// "peak_above_before_mb"), at rest in the planner after it ("shown_mb") and at rest in the
// planner again after the gallery ("after_gallery_mb"); goals: shown_mb at most before_mb plus
// the pictures of three screenfuls and 50 MB ("goal_shown_mb", "shown_to_goal";
// "screenfuls_of_pictures_mb" is three times the pictures of the pages in view, each page's size
// on screen and the decoded thumbnails of its photographs), and both rests within 1.1 times
// before_mb ("shown_to_before", "after_gallery_to_before", "goal_to_before"). "proxies_held" is
// the photographs' working copies held at rest after the scroll.
// BM_ModuleTourMemory: a project of 300 photographs with a collage, a brander of every photograph
// and a wall gallery of nine rooms, each module visited and drawn, the brander's planner, the
// gallery's planner of nine rooms and its wall's designer among them, the planner left for the
// brander and back, then saved. What the process holds at rest then ("after_mb") against the same
// project opened afresh in a process of its own on the same screen: the gallery, as the restarted
// program opens on the sub-project used last, and its planner of nine rooms shown again
// ("fresh_open_mb"); goal: within 1.3 times ("after_to_fresh_open"). (The
// album's planner and designer are the wedding-day journey's: an album is made by its wizard.)
// Run on the offscreen desktop (QT_QPA_PLATFORM=offscreen) or under an X server.
#include "BenchApplication.h"
#include "CopiedPhotographs.h"
#include "GridScreenful.h"
#include "MainWindowRun.h"
#include "app/mainwindow/MainFrame.h"
#include "brander/planner/IBPlannerView.h"
#include "brander/view/ImageBranderView.h"
#include "core/drawing/HostGraphicsContext.h"
#include "gallery/data/GalleryData.h"
#include "gallery/data/WallData.h"
#include "gallery/ui/MainView.h"
#include "images/browser/ImageGroupPanel.h"
#include "images/browser/ImageViewHostWindow.h"
#include "images/browser/ImagesHostPanel.h"
#include "images/grid/HeldThumbs.h"
#include "images/grid/ImageGridControl.h"
#include "model/page/CanvasContent.h"
#include "model/project/DecodedThumbnails.h"
#include "model/project/Image.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectManager.h"
#include "modules/framework/GenericPlannerPage.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/gallery/WallTemplateData.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Graphics.h"
#include "platform/MainThread.h"
#include "platform/Picture.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

using GlobalDefs::EnumModuleView;
using GlobalDefs::EnumSubProjects;

constexpr double kAfterToBeforeGoal = 1.1;
// What a grid or planner shown may hold beyond the pictures of its three screenfuls.
constexpr double kShownAboveScreenfulsMb = 50;
constexpr int kPlannerPhotographs = 200;
constexpr double kAfterToFreshGoal = 1.3;
constexpr int kTourPhotographs = 300;
constexpr int kGalleryRooms = 9;
// The screen the tour ends on, shown again by the process that opens the project afresh.
constexpr const char* kGalleryPlanner = "gallery-planner";

benchsupport::BenchApplication& Home() {
    return benchsupport::Home("orvix-day-memory-bench");
}

// The memory of a picture of width x height pixels of four bytes, in MiB.
double PictureMegabytes(int width, int height) {
    return static_cast<double>(width) * height * 4 / (1024.0 * 1024.0);
}

// A new project named `name` with the photographs added, open in the main window, at rest; its
// file, nothing when it did not open with every photograph.
std::optional<std::filesystem::path> OpenNewProjectWith(const std::string& name,
                                                        const std::vector<platform::FolderItem>& photos) {
    static int run = 0;
    const auto file = Home().Documents() / (name + "-" + std::to_string(run++) + ".osd");
    benchsupport::MakeEmptyProject(file, name);
    if (!benchsupport::OpenInTheProgram(Home(), file) || !benchsupport::AddPhotos(photos, photos.size()))
        return std::nullopt;
    benchsupport::DrawAndSettle();
    return file;
}

void BM_BrowserScrollMemory(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto photos = benchsupport::CopiedPhotographs(count);
    double before = 0;
    double shownBeforeScroll = 0;
    double scrolled = 0;
    double shown = 0;
    double screenfulsOfPictures = 0;
    double after = 0;
    std::size_t decodedShown = 0;
    std::size_t heldMost = 0;
    std::size_t decodedAfter = 0;
    int screenfuls = 0;
    for (auto _ : state) {
        if (!OpenNewProjectWith("Browse" + std::to_string(count), photos)) {
            state.SkipWithError("the shoot did not come in");
            return;
        }
        before = benchsupport::ResidentMegabytes();
        auto& app = Home().app;
        app.ShowImageBrowser(ProjectManager::Instance().Images(), nullptr);
        auto browser = app.ImageBrowser();
        if (!browser) {
            state.SkipWithError("the image browser did not open");
            return;
        }
        browser->MainPanel()->OpenGroupPanel();
        auto grid = browser->MainPanel()->GroupView()->ImageGrid();
        const auto screen =
            platform::Picture::Create(std::max(grid->Width(), 1), std::max(grid->Height(), 1), 32);
        HostGraphicsContext context(screen->Graphics());
        if (benchsupport::DrawFirstScreenful(*grid, context).empty()) {
            state.SkipWithError("the grid did not draw its first screenful");
            return;
        }
        benchsupport::Settle();
        shownBeforeScroll = benchsupport::ResidentMegabytes();
        const auto start = std::chrono::steady_clock::now();
        auto& bar = *grid->Scrollbar();
        screenfuls = 0;
        heldMost = 0;
        for (int value = 0;; value = std::min(value + grid->Height(), bar.Maximum())) {
            bar.SetValue(value);
            if (benchsupport::DrawFirstScreenful(*grid, context).empty()) {
                state.SkipWithError("a screenful did not draw its thumbnails");
                return;
            }
            ++screenfuls;
            heldMost = std::max(heldMost, grid->ThumbsHeld());
            if (value == bar.Maximum())
                break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        scrolled = benchsupport::ResidentMegabytes();
        benchsupport::Settle();
        shown = benchsupport::ResidentMegabytes();
        decodedShown = DecodedThumbnails::Shared().Count();
        screenfulsOfPictures = 0;
        for (const auto& cell : grid->ShownCells()) {
            if (const auto& fitted = cell->Thumb())
                screenfulsOfPictures += PictureMegabytes(fitted->Width(), fitted->Height());
            if (const auto decoded = cell->Image() ? cell->Image()->DecodedThumb() : nullptr)
                screenfulsOfPictures += PictureMegabytes(decoded->Width(), decoded->Height());
        }
        screenfulsOfPictures *= HeldThumbs::kScreenfulsKept;
        browser->Close();
        // What the window held is the window's alone from here.
        grid.reset();
        browser.reset();
        benchsupport::DrawAndSettle();
        after = benchsupport::ResidentMegabytes();
        decodedAfter = DecodedThumbnails::Shared().Count();
        if (app.ImageBrowser()) {
            state.SkipWithError("the image browser did not close");
            return;
        }
        DatabaseManager::Instance().NoteProjectClosed();
        ProjectManager::Instance().CloseProject();
    }
    state.counters["before_mb"] = before;
    state.counters["shown_before_scroll_mb"] = shownBeforeScroll;
    state.counters["scrolled_mb"] = scrolled;
    state.counters["shown_mb"] = shown;
    state.counters["screenfuls_of_pictures_mb"] = screenfulsOfPictures;
    const double goalShown = shownBeforeScroll + screenfulsOfPictures + kShownAboveScreenfulsMb;
    state.counters["goal_shown_mb"] = goalShown;
    state.counters["shown_to_goal"] = shown / goalShown;
    state.counters["decoded_shown"] = static_cast<double>(decodedShown);
    state.counters["after_mb"] = after;
    state.counters["after_to_before"] = after / before;
    state.counters["goal_after_to_before"] = kAfterToBeforeGoal;
    state.counters["thumbs_held_most"] = static_cast<double>(heldMost);
    state.counters["decoded_after"] = static_cast<double>(decodedAfter);
    state.counters["screenfuls"] = screenfuls;
}
BENCHMARK(BM_BrowserScrollMemory)->Arg(10000)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// The module shown, drawn and at rest.
void Visit(EnumModuleView module);
// A wall gallery of nine walls, each in another of the installation's rooms.
void AddGalleryOfManyRooms();

void BM_PlannerScrollMemory(benchmark::State& state) {
    const auto photos = benchsupport::ShootPhotos(kPlannerPhotographs);
    double before = 0;
    double peak = 0;
    double shown = 0;
    double afterGallery = 0;
    double screenfulsOfPictures = 0;
    int steps = 0;
    int proxies = 0;
    for (auto _ : state) {
        if (!OpenNewProjectWith("Planner", photos)) {
            state.SkipWithError("the shoot did not come in");
            return;
        }
        auto& projects = ProjectManager::Instance();
        projects.AddSubProject(EnumSubProjects::ImageBrander, "Smith Wedding");
        Visit(EnumModuleView::ImageBrander);
        const auto brander = std::dynamic_pointer_cast<ImageBranderView>(
            MainFrame::Current()->GetModuleView(EnumModuleView::ImageBrander));
        if (!brander || !brander->Planner() || !brander->InPlannerMode() ||
            brander->Planner()->AddImages(projects.Images()) != kPlannerPhotographs) {
            state.SkipWithError("the brander's planner did not take the shoot");
            return;
        }
        auto& planner = *brander->Planner();
        planner.SyncToProject();
        benchsupport::DrawAndSettle();
        before = benchsupport::ResidentMegabytes();
        peak = before;
        const auto start = std::chrono::steady_clock::now();
        auto& bar = *planner.Scrollbar();
        const int step = std::max(1, planner.Height() / 2);
        const auto drawAt = [&](int value) {
            bar.SetValue(value);
            benchsupport::DrawTheWindow();
            platform::RunEventsFor(std::chrono::milliseconds(16));
            peak = std::max(peak, benchsupport::ResidentMegabytes());
            ++steps;
        };
        steps = 0;
        for (int value = 0; value < bar.Maximum(); value += step)
            drawAt(value);
        for (int value = bar.Maximum(); value > 0; value -= step)
            drawAt(value);
        drawAt(0);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchsupport::DrawAndSettle();
        shown = benchsupport::ResidentMegabytes();
        proxies = Image::ProxyCount();
        screenfulsOfPictures = 0;
        for (const auto& page : planner.Pages()) {
            if (!page || page->Bottom() <= 0 || page->Top() >= planner.Height())
                continue;
            screenfulsOfPictures += PictureMegabytes(page->Width(), page->Height());
            if (const auto content = page->Content()) {
                std::vector<std::shared_ptr<Image>> images;
                content->MarshallImages(images);
                for (const auto& image : images)
                    if (const auto decoded = image ? image->DecodedThumb() : nullptr)
                        screenfulsOfPictures += PictureMegabytes(decoded->Width(), decoded->Height());
            }
        }
        screenfulsOfPictures *= HeldThumbs::kScreenfulsKept;
        AddGalleryOfManyRooms();
        Visit(EnumModuleView::GalleryZudodadu);
        Visit(EnumModuleView::ImageBrander);
        afterGallery = benchsupport::ResidentMegabytes();
        DatabaseManager::Instance().NoteProjectClosed();
        ProjectManager::Instance().CloseProject();
    }
    state.counters["before_mb"] = before;
    state.counters["peak_mb"] = peak;
    state.counters["peak_above_before_mb"] = peak - before;
    state.counters["shown_mb"] = shown;
    state.counters["screenfuls_of_pictures_mb"] = screenfulsOfPictures;
    const double goalShown = before + screenfulsOfPictures + kShownAboveScreenfulsMb;
    state.counters["goal_shown_mb"] = goalShown;
    state.counters["shown_to_goal"] = shown / goalShown;
    state.counters["shown_to_before"] = shown / before;
    state.counters["after_gallery_mb"] = afterGallery;
    state.counters["after_gallery_to_before"] = afterGallery / before;
    state.counters["goal_to_before"] = kAfterToBeforeGoal;
    state.counters["proxies_held"] = proxies;
    state.counters["steps"] = steps;
}
BENCHMARK(BM_PlannerScrollMemory)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

void Visit(EnumModuleView module) {
    ModuleManager::Instance().IsolateModule(module);
    benchsupport::DrawAndSettle();
}

void AddGalleryOfManyRooms() {
    auto& projects = ProjectManager::Instance();
    projects.AddSubProject(EnumSubProjects::Gallery, "Living room");
    const auto gallery = std::dynamic_pointer_cast<GD::Data::GalleryData>(projects.CurrentGallery());
    if (!gallery)
        return;
    const auto rooms = SettingsManager::Instance().GetGalleryWallTemplates();
    for (std::size_t i = gallery->Walls.size(); i < static_cast<std::size_t>(kGalleryRooms) && !rooms.empty();
         ++i) {
        auto wall = std::make_shared<GD::Data::WallData>(PersistenceManager::Instance(), gallery->Id(),
                                                         "Room " + std::to_string(i + 1), rooms);
        wall->SetWallTemplate(rooms[rooms.size() - 1 - i % rooms.size()]);
        gallery->Walls.push_back(std::move(wall));
    }
}

void BM_ModuleTourMemory(benchmark::State& state) {
    const auto photos = benchsupport::CopiedPhotographs(kTourPhotographs);
    double after = 0;
    double fresh = 0;
    for (auto _ : state) {
        const auto file = OpenNewProjectWith("Tour", photos);
        if (!file) {
            state.SkipWithError("the shoot did not come in");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        auto& projects = ProjectManager::Instance();
        const auto main = MainFrame::Current();
        projects.AddSubProject(EnumSubProjects::BlogCollage, "Getting ready");
        Visit(EnumModuleView::BlogCollage);
        projects.AddSubProject(EnumSubProjects::ImageBrander, "Smith Wedding");
        Visit(EnumModuleView::ImageBrander);
        // Every photograph of the shoot dragged into the brander's planner, as a drop adds them.
        const auto brander =
            std::dynamic_pointer_cast<ImageBranderView>(main->GetModuleView(EnumModuleView::ImageBrander));
        if (!brander || !brander->Planner() ||
            brander->Planner()->AddImages(projects.Images()) != kTourPhotographs) {
            state.SkipWithError("the brander did not take the shoot");
            return;
        }
        brander->Planner()->SyncToProject();
        benchsupport::DrawAndSettle();
        Visit(EnumModuleView::ProjectHome);
        AddGalleryOfManyRooms();
        Visit(EnumModuleView::GalleryZudodadu);
        const auto gallery =
            std::dynamic_pointer_cast<GD::UI::MainView>(main->GetModuleView(EnumModuleView::GalleryZudodadu));
        if (!gallery) {
            state.SkipWithError("no gallery module");
            return;
        }
        // The planner of nine rooms, the wall's designer, the planner again; the brander and back.
        gallery->SwitchToPlannerView();
        benchsupport::DrawAndSettle();
        gallery->SwitchToZudodaduView();
        benchsupport::DrawAndSettle();
        gallery->SwitchToPlannerView();
        benchsupport::DrawAndSettle();
        Visit(EnumModuleView::ImageBrander);
        Visit(EnumModuleView::GalleryZudodadu);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        projects.SaveProject("Save");
        benchsupport::DrawAndSettle();
        after = benchsupport::ResidentMegabytes();
        const auto opened = benchsupport::OpenedAfreshMegabytes(*file, kGalleryPlanner);
        if (!opened) {
            state.SkipWithError("the project did not open afresh");
            return;
        }
        fresh = *opened;
    }
    state.counters["after_mb"] = after;
    state.counters["fresh_open_mb"] = fresh;
    state.counters["after_to_fresh_open"] = after / fresh;
    state.counters["goal_after_to_fresh_open"] = kAfterToFreshGoal;
}
BENCHMARK(BM_ModuleTourMemory)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return benchsupport::RunMainWindowBenchmarks(argc, argv, [](const std::string& screen) {
        const auto main = MainFrame::Current();
        if (screen != kGalleryPlanner || !main)
            return;
        if (const auto gallery = std::dynamic_pointer_cast<GD::UI::MainView>(
                main->GetModuleView(EnumModuleView::GalleryZudodadu)))
            gallery->SwitchToPlannerView();
    });
}
