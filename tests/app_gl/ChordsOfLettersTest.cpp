// Every screen that takes typed letters, with every letter (and digit, where a digit is typed
// to rate) pressed as a chord of Ctrl or of Meta, with and without Shift, through its window's
// root as the desktop delivers the chord: nothing a typed letter changes there changes (ratings,
// keywords, favourites, links, the view shown, the design and its undo steps, the display
// switches, a question asked). The letters typed do change it, and the chords that are commands
// still do theirs: Meta+K asks to reset the keywords, Ctrl+A chooses every photograph of the
// grid, Ctrl+1 zooms the chosen photograph and Ctrl+Z takes it back.
#include "album/designer/AlbumZudodaduView.h"
#include "album/model/Album.h"
#include "album/model/AlbumPage.h"
#include "app/mainwindow/MainFrame.h"
#include "canvas/design/OrvixCanvas.h"
#include "collage/canvas/CollageCanvas.h"
#include "collage/view/BlogCollageView.h"
#include "gallery/ui/MainView.h"
#include "images/browser/FilmStrip.h"
#include "images/browser/ImageABPanel.h"
#include "images/browser/ImageGroupPanel.h"
#include "images/browser/ImageReviewPanel.h"
#include "images/browser/ImageViewHostWindow.h"
#include "images/browser/ImagesHostPanel.h"
#include "images/grid/ImageGridControl.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectManager.h"
#include "persistence/settings/PrintSize.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/FolderItem.h"
#include "platform/KeyPress.h"
#include "support/AppFixture.h"
#include "support/CameraPhotos.h"
#include "support/SyntheticInput.h"
#include "ui/core/FlatUIRoot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Held = platform::ModifierKeys;
namespace Keys = platform::KeyCodes;

struct Chord {
    std::string name;
    std::string key;
    Held held;
};

// Every letter with Ctrl and with Meta, alone and with Shift (the letter in the case Shift gives
// it, as the desktop sends it), and with `digits` every digit with Ctrl and with Meta.
std::vector<Chord> EveryChord(bool digits) {
    const std::vector<std::pair<std::string, Held>> helds{{"Ctrl+", {.Command = true}},
                                                          {"Meta+", {.Control = true}},
                                                          {"Ctrl+Shift+", {.Command = true, .Shift = true}},
                                                          {"Meta+Shift+", {.Shift = true, .Control = true}}};
    std::vector<Chord> chords;
    for (const auto& [prefix, held] : helds) {
        for (char letter = 'a'; letter <= 'z'; ++letter) {
            const char key = held.Shift ? static_cast<char>(letter - 'a' + 'A') : letter;
            chords.push_back({prefix + std::string(1, letter), std::string(1, key), held});
        }
        for (char digit = '0'; digits && !held.Shift && digit <= '9'; ++digit)
            chords.push_back({prefix + std::string(1, digit), std::string(1, digit), held});
    }
    return chords;
}

bool IsResetKeywordsChord(const Chord& chord) {
    return chord.held.Control && (chord.key == "k" || chord.key == "K");
}

// Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y (or with Meta): undo and redo, which change the design back.
bool IsUndoChord(const Chord& chord) {
    return chord.key == "z" || chord.key == "Z" || chord.key == "y" || chord.key == "Y";
}

// Ctrl+A (or with Meta, with Shift too) chooses every photograph of the film strip, which lets go
// of what the canvas had chosen; or undo and redo.
bool IsSelectAllOrUndoChord(const Chord& chord) {
    return chord.key == "a" || chord.key == "A" || IsUndoChord(chord);
}

class ChordsOfLetters : public testsupport::AppWindowTest {
protected:
    ChordsOfLetters() {
        app.SetSuppressDashboard(true);
        const auto frame = MainFrame::Instance();
        testsupport::ProcessDesktopEventsUntil(
            [&] { return frame->FlatUI()->FlatUI()->Width() == frame->ContentSize().Width; });
        auto& projects = ProjectManager::Instance();
        std::filesystem::create_directories(home.Documents());
        projects.AddProject("Smith", platform::FolderItem(home.Documents() / "Smith.osd"));
        // Two bodies whose file names clash, one of them turned upright.
        for (int i = 0; i < 4; ++i) {
            const bool upright = i % 2 == 1;
            photos.push_back(testsupport::CameraPhoto(home.Documents() / "Shoot", upright ? "B" : "A",
                                                      "IMG_000" + std::to_string(i / 2) + ".JPG",
                                                      0x3060A0 + 0x101010 * static_cast<std::uint32_t>(i),
                                                      upright ? 400 : 600, upright ? 600 : 400));
        }
    }

    // What a typed letter may change, written out: each photograph's rating, favourite mark,
    // keywords and groups, the display switches, the undo steps, the questions asked, and what
    // the screen itself says of its state.
    std::string State(const std::function<std::string()>& screen) {
        std::string state;
        for (const auto& photo : photos) {
            state += photo->FileName() + ": " + std::to_string(photo->Rating()) + " " +
                     std::to_string(static_cast<int>(photo->ReviewStatus()));
            for (const auto& keyword : photo->Keywords())
                state += " k" + keyword->Id().GuidString();
            for (const auto& group : photo->Groups())
                state += " g" + group.GuidString();
            state += "\n";
        }
        auto& settings = SettingsManager::Instance();
        for (const char* preference : {"HideWarnings", "ViewFileNames"})
            state += std::string(preference) + " " +
                     (settings.GetPreference(preference).ToBoolean() ? "on" : "off") + "\n";
        state += "undo " + std::to_string(History::SnapshotCount()) + " at " +
                 std::to_string(History::CurrentIndex()) + "\n";
        state += screen() + "\n";
        for (const auto& shown : dialogs->ShownDialogs())
            state += "asked: " + shown.message + "\n";
        return state;
    }

    // Every chord changes nothing on the screen; `commands` are left to their own checks.
    void ExpectNoChordChanges(FlatUIRoot::FlatUIRoot& root, const std::string& screenName,
                              const std::function<std::string()>& screen, bool digits,
                              const std::function<bool(const Chord&)>& isCommand) {
        const std::string before = State(screen);
        for (const auto& chord : EveryChord(digits)) {
            if (isCommand(chord))
                continue;
            root.Event_KeyDown({chord.key, chord.held});
            testsupport::ProcessDesktopEvents();
            ASSERT_EQ(State(screen), before) << screenName << ": " << chord.name << " changed it";
        }
    }

    // The typed key changes what the state shows (so the state sees what the chords might change).
    void ExpectTypedKeyChanges(FlatUIRoot::FlatUIRoot& root, const std::string& screenName,
                               const std::function<std::string()>& screen, const std::string& key) {
        const std::string before = State(screen);
        root.Event_KeyDown({key, {}});
        // What the key changes may come back from the main thread's queue a moment later.
        testsupport::ProcessDesktopEventsUntil([&] { return State(screen) != before; });
        EXPECT_NE(State(screen), before) << screenName << ": the typed " << key << " changed nothing";
    }

    // Meta+K asks whether to reset the keywords; answered Cancel, nothing else changes.
    void ExpectResetKeywordsAsked(FlatUIRoot::FlatUIRoot& root, const std::string& screenName,
                                  const std::function<std::string()>& screen) {
        const std::string before = State(screen);
        dialogs->QueueAnswer(1);
        root.Event_KeyDown({"k", {.Control = true}});
        dialogs->DropQueued();
        EXPECT_EQ(State(screen), before + "asked: " + ImageMetaController::kResetKeywordsWarning + "\n")
            << screenName << ": Meta+K asked nothing, or the cancelled reset changed something";
    }

    FlatUIRoot::FlatUIRoot& MainRoot() const { return *MainFrame::Instance()->FlatUI(); }

    // A sub-project of the kind, shown in its module.
    void Show(const std::shared_ptr<ProjectItem>& item, GlobalDefs::EnumModuleView module) {
        ProjectManager::Instance().AddSubProject(item);
        ModuleManager::Instance().IsolateModule(module);
        testsupport::ProcessDesktopEvents();
    }
    template <class View> std::shared_ptr<View> ModuleView(GlobalDefs::EnumModuleView module) const {
        return std::dynamic_pointer_cast<View>(MainFrame::Instance()->GetModuleView(module));
    }
    // What a design view shows: the canvas or not, its guides, what is chosen on it, the page's
    // items and the chosen photograph's zoom.
    static std::string CanvasState(const OrvixCanvas& canvas) {
        std::string state = canvas.Visible() ? "canvas" : "no canvas";
        state += canvas.ShowGuides() ? " guides" : " no guides";
        state += canvas.SelectedChild() ? " item chosen" : " no item";
        if (const auto frame = canvas.SelectedImage())
            state += " frame at " + std::to_string(frame->Scale());
        if (const auto page = canvas.Page())
            state += " items " + std::to_string(page->Children().size());
        if (const auto zone = canvas.SelectedDZ()) {
            state += zone->Fill() ? " filled" : " fitted";
            state += " ratio " + std::to_string(static_cast<int>(zone->AspectRatio()));
            for (const auto& frame : zone->ImageFrames())
                state += " " + (frame->GetImage() ? frame->GetImage()->FolderPath() : std::string("empty"));
        }
        return state;
    }

    std::vector<std::shared_ptr<Image>> photos;
};

TEST_F(ChordsOfLetters, TheImageBrowsersThreeViews) {
    app.ShowImageBrowser(photos, photos[0]);
    const auto browser = app.ImageBrowser();
    ASSERT_TRUE(browser);
    testsupport::ProcessDesktopEventsUntil([&] { return browser->FlatUI()->FlatUI()->Width() > 0; });
    auto& root = *browser->FlatUI();
    const auto panel = browser->MainPanel();
    const auto screen = [&panel] {
        const auto& active = panel->ActivePanel();
        return std::string(active == panel->ImageReview() ? "review"
                           : active == panel->GroupView() ? "group"
                                                          : "A/B");
    };
    const struct {
        const char* name;
        std::function<void()> open;
        std::function<std::shared_ptr<ImageMetaController>()> controller;
        std::function<std::shared_ptr<ThumbnailGridControl>()> grid;
        // A rating, a design keyword, the favourite mark and the link, typed (the group view takes
        // back the mark and the link the review view gave).
        std::vector<const char*> typed;
    } views[] = {
        {"review view",
         [&] { panel->OpenReviewPanel(); },
         [&] { return panel->ImageReview()->Controller(); },
         [&] { return panel->ImageReview()->GetFilmStrip()->Grid(); },
         {"3", "m", "f", "g"}},
        {"group view",
         [&] { panel->OpenGroupPanel(); },
         [&] { return panel->GroupView()->Controller(); },
         [&] { return panel->GroupView()->ImageGrid(); },
         {"4", "M", "F", "G"}},
        {"A/B view",
         [&] { panel->OpenABPanel(); },
         [&] { return panel->ABView()->Controller(); },
         [&] { return panel->ABView()->GetFilmStrip()->Grid(); },
         {"5", "c", "f", "g"}},
    };
    for (const auto& view : views) {
        SCOPED_TRACE(view.name);
        view.open();
        testsupport::ProcessDesktopEvents();
        const auto controller = view.controller();
        ASSERT_TRUE(controller);
        // The second and third photographs chosen in the view's grid, the second in focus.
        const auto choose = [&] {
            const auto grid = view.grid();
            grid->ClearSelections();
            grid->SelectItem(photos[1]);
            grid->SelectItem(photos[2]);
            controller->SetSelectedImage(photos[1]);
            controller->SetSelectedImages({photos[1], photos[2]});
        };
        choose();

        ExpectNoChordChanges(root, view.name, screen, true, IsResetKeywordsChord);
        ExpectResetKeywordsAsked(root, view.name, screen);
        // Ctrl+A among the chords chose every photograph of the grid.
        choose();
        for (const char* typed : view.typed)
            ExpectTypedKeyChanges(root, view.name, screen, typed);
    }

    // Ctrl+A in the grid chooses every photograph.
    panel->OpenGroupPanel();
    testsupport::ProcessDesktopEvents();
    const auto& grid = panel->GroupView()->ImageGrid();
    grid->SetHasFocus(true);
    grid->ClearSelections();
    root.Event_KeyDown({"a", {.Command = true}});
    EXPECT_EQ(grid->SelectedItems().size(), photos.size());
    // And the typed view keys switch the view, which their chords never did.
    ExpectTypedKeyChanges(root, "the browser", screen, "r");
    ExpectTypedKeyChanges(root, "the browser", screen, "s");
    browser->Close();
}

TEST_F(ChordsOfLetters, TheAlbumDesignerAndPlanner) {
    const auto item = ProjectManager::Instance().SubProjectList().Make(GlobalDefs::EnumSubProjects::Album,
                                                                       Guid(), "Spring");
    const auto album = std::dynamic_pointer_cast<Album>(item);
    ASSERT_TRUE(album);
    auto size = std::make_shared<PrintSize>(album->Engine());
    size->SetDpi(30);
    size->SetWidth(12);
    size->SetHeight(6);
    album->SetPrintSize(size);
    for (int i = 0; i < 3; ++i)
        album->InsertPage(album->Pages.size(), std::make_shared<AlbumPage>(album->Engine(), album->Id()));
    album->SetPageIndexProperties();
    auto zone = DropZone::Create(album->Engine(), 0.55, 0.1, 0.4, 0.8, album->Pages[1]->Id());
    zone->AddImage(photos[0], PageWrite{});
    zone->AddImage(photos[1], PageWrite{});
    album->Pages[1]->AddChild(zone, PageWrite{});
    Show(item, GlobalDefs::EnumModuleView::AlbumZudodadu);
    const auto view = ModuleView<AlbumZudodaduView>(GlobalDefs::EnumModuleView::AlbumZudodadu);
    ASSERT_TRUE(view);
    const auto screen = [&view] {
        return std::string(view->InPlannerMode() ? "planner " : "designer ") + CanvasState(*view->Canvas());
    };

    ExpectNoChordChanges(MainRoot(), "the album planner", screen, false, IsUndoChord);

    // The spread with the zone, opened from its tile.
    view->PlannerPageDoubleclicked(1);
    testsupport::ProcessDesktopEventsUntil([&] { return view->Canvas()->Visible(); });
    testsupport::ProcessDesktopEvents();
    const auto canvas = view->Canvas();
    const auto page = canvas->Page();
    ASSERT_TRUE(page && !page->Children().empty());
    const auto shown = std::dynamic_pointer_cast<DropZone>(page->Children().front());
    ASSERT_TRUE(shown);
    canvas->SetSelectedChild(shown);
    canvas->SetSelectedImage(shown->ImageFrames().front());
    testsupport::ProcessDesktopEvents();
    ASSERT_TRUE(canvas->SelectedImage()) << "the chosen photograph let go of by the canvas itself";
    ExpectNoChordChanges(MainRoot(), "the album designer", screen, false, IsSelectAllOrUndoChord);

    // Ctrl+1 zooms the chosen photograph, and Ctrl+Z takes the zoom back.
    const std::string before = State(screen);
    MainRoot().Event_KeyDown({"1", {.Command = true}});
    testsupport::ProcessDesktopEvents();
    EXPECT_DOUBLE_EQ(shown->ImageFrames().front()->Scale(), 1.1);
    MainRoot().Event_KeyDown({"z", {.Command = true}});
    testsupport::ProcessDesktopEvents();
    // The undo puts back the page's items as they were: the zone is made again.
    const auto restored = std::dynamic_pointer_cast<DropZone>(canvas->Page()->Children().front());
    ASSERT_TRUE(restored && !restored->ImageFrames().empty());
    EXPECT_DOUBLE_EQ(restored->ImageFrames().front()->Scale(), 1.0);
    // The fill, the warnings, the file names, the guides and the planner, typed.
    canvas->SetSelectedChild(restored);
    for (const char* typed : {"f", "w", "n", "g", "v"})
        ExpectTypedKeyChanges(MainRoot(), "the album designer", screen, typed);
    EXPECT_NE(State(screen), before);
}

TEST_F(ChordsOfLetters, TheCollageTheBranderAndTheWall) {
    // Each module filled from its film strip by Return, as the photographer fills it by the keys.
    const auto fill = [&] {
        for (int press = 0; press < 60; ++press) {
            const auto focused = MainRoot().FlatUI()->FocusedObject();
            if (focused && dynamic_cast<ImageGridControl*>(focused.get()))
                break;
            MainRoot().Event_KeyDown({std::string(1, Keys::kTab), {}});
        }
        MainRoot().Event_KeyDown({"a", {.Command = true}});
        MainRoot().Event_KeyDown({std::string(1, Keys::kReturn), {}});
        testsupport::ProcessDesktopEvents();
    };
    auto& subProjects = ProjectManager::Instance().SubProjectList();

    Show(subProjects.Make(GlobalDefs::EnumSubProjects::BlogCollage, Guid(), "Blog"),
         GlobalDefs::EnumModuleView::BlogCollage);
    const auto collage = ModuleView<BlogCollageView>(GlobalDefs::EnumModuleView::BlogCollage);
    ASSERT_TRUE(collage);
    fill();
    const auto collageCanvas = collage->CollageCanvasShown();
    ASSERT_TRUE(collageCanvas);
    const auto collagePage = collageCanvas->Page();
    ASSERT_TRUE(collagePage && !collagePage->Children().empty());
    const auto collageZone = std::dynamic_pointer_cast<DropZone>(collagePage->Children().front());
    ASSERT_TRUE(collageZone && !collageZone->ImageFrames().empty());
    collageCanvas->SetSelectedChild(collageZone);
    collageCanvas->SetSelectedImage(collageZone->ImageFrames().front());
    const auto collageScreen = [&] { return CanvasState(*collageCanvas); };
    ExpectNoChordChanges(MainRoot(), "the collage", collageScreen, false, IsSelectAllOrUndoChord);
    // The file names and the square shape, typed.
    for (const char* typed : {"n", "x"})
        ExpectTypedKeyChanges(MainRoot(), "the collage", collageScreen, typed);

    Show(subProjects.Make(GlobalDefs::EnumSubProjects::ImageBrander, Guid(), "Brand"),
         GlobalDefs::EnumModuleView::ImageBrander);
    const auto brander = ModuleView<CanvasModuleView>(GlobalDefs::EnumModuleView::ImageBrander);
    ASSERT_TRUE(brander);
    fill();
    const auto branderScreen = [&] { return CanvasState(*brander->Canvas()); };
    ExpectNoChordChanges(MainRoot(), "the brander", branderScreen, false, IsUndoChord);
    ExpectTypedKeyChanges(MainRoot(), "the brander", branderScreen, "n");

    Show(subProjects.Make(GlobalDefs::EnumSubProjects::Gallery, Guid(), "Walls"),
         GlobalDefs::EnumModuleView::GalleryZudodadu);
    const auto gallery = ModuleView<GD::UI::MainView>(GlobalDefs::EnumModuleView::GalleryZudodadu);
    ASSERT_TRUE(gallery);
    fill();
    const auto wallScreen = [&] {
        return std::string(gallery->InWallMode() ? "wall" : gallery->InCanvasMode() ? "canvas" : "planner");
    };
    ExpectNoChordChanges(MainRoot(), "the wall", wallScreen, true, IsUndoChord);
    for (const char* typed : {"w", "v"})
        ExpectTypedKeyChanges(MainRoot(), "the wall", wallScreen, typed);
}

} // namespace
