// The Image Importer and an export over the program's main window: where the importer opens, and
// what Ctrl+Q does while either works, the menu and the close box then being out of reach.
#include "app/ImportWindow.h"
#include "app/mainwindow/MainFrame.h"
#include "app/mainwindow/QuitDuringWork.h"
#include "brander/model/BranderPage.h"
#include "core/extensions/TextExtensions.h"
#include "export/batch/BatchExportTimer.h"
#include "export/batch/BatchExportWindow.h"
#include "export/run/ExportRun.h"
#include "model/project/Project.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/settings/BatchExportSize.h"
#include "platform/Application.h"
#include "platform/MainThread.h"
#include "platform/ModalRun.h"
#include "support/AppFixture.h"
#include "support/CameraPhotos.h"
#include "support/FileImageServices.h"
#include "support/SyntheticInput.h"
#include "support/media/JpegFiles.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

namespace {

class ImporterOverTheMainWindow : public testsupport::AppWindowTest {
protected:
    ImporterOverTheMainWindow() {
        MainFrame::Instance();
        Projects().AddProject("Wedding", platform::FolderItem(home.Documents() / "Wedding.osd"), false);
        std::filesystem::create_directories(home.Root() / "shoot");
        for (int i = 1; i <= 6; ++i) {
            const auto path = home.Root() / "shoot" / ("IMG_000" + std::to_string(i) + ".JPG");
            testsupport::FixtureJpeg photo;
            photo.width = 800;
            photo.height = 600;
            testsupport::WriteFixtureJpeg(path, photo);
            // The queue is taken from its end.
            files.insert(files.begin(), platform::FolderItem(path));
        }
    }
    static ProjectManager& Projects() { return ProjectManager::Instance(); }
    platform::FolderItem ProjectFile() const {
        return platform::FolderItem(home.Documents() / "Wedding.osd");
    }
    // Ctrl+Q pressed in the window in front, as the photographer presses it.
    static void PressCtrlQ() { testsupport::SyntheticInput::ModalWindow().Type('q', {.ctrl = true}); }
    bool Asked(const std::string& windowTitle) {
        const auto question = Extensions::ReplaceFirst(QuitDuringWork::kQuitAsked, "{0}", windowTitle);
        for (const auto& shown : dialogs->ShownDialogs())
            if (shown.message == question && shown.explanation == QuitDuringWork::kQuitAskedExplanation)
                return true;
        return false;
    }
    // The program has ended as its main window's close ends it: the project saved and let go of
    // cleanly.
    bool QuitAsFromTheMenu() {
        return platform::RunEventsUntil([] { return MainFrame::Current() == nullptr; },
                                        std::chrono::seconds(10)) &&
               platform::Application::QuitRequested() &&
               !DatabaseManager::Instance().NeedsWholeFileCheck(ProjectFile());
    }

    QuitDuringWork quitDuringWork;
    std::vector<platform::FolderItem> files;
};

} // namespace

// Centred over the main window as every other window of the program, never at the screen's corner.
TEST_F(ImporterOverTheMainWindow, TheImporterOpensCentredOnTheMainWindow) {
    ImportWindow::ImportWindow window(files, GlobalDefs::EnumImportBehaviorType::AddNew, false, false);
    std::optional<platform::Rect> shown;
    static const char kKey = 0;
    window.Run().AddHook(&kKey, [&](const auto&) {
        if (!shown)
            shown = window.Bounds();
        return true;
    });
    window.ShowModal();
    ASSERT_TRUE(shown);
    const auto main = MainFrame::Current()->Bounds();
    EXPECT_EQ(shown->Width, ImportWindow::ImportWindow::kWidth);
    EXPECT_NEAR(shown->Left + shown->Width / 2.0, main.Left + main.Width / 2.0, 1.0);
    EXPECT_NEAR(shown->Top + shown->Height / 2.0, main.Top + main.Height / 2.0, 1.0);
    EXPECT_EQ(Projects().Images().size(), files.size());
}

// Ctrl+Q while the importer works asks, instead of being dropped: "Quit When It Ends" lets the
// import bring in every photograph, then the program quits as from the menu.
TEST_F(ImporterOverTheMainWindow, CtrlQDuringAnImportQuitsOnceTheImportHasEnded) {
    dialogs->QueueAnswer(0);
    auto window = std::make_unique<ImportWindow::ImportWindow>(
        files, GlobalDefs::EnumImportBehaviorType::AddNew, false, false);
    static const char kKey = 0;
    int handled = 0;
    window->Run().AddHook(&kKey, [&](const auto&) {
        if (++handled == 2)
            PressCtrlQ();
        return true;
    });
    window->ShowModal();
    EXPECT_TRUE(Asked(ImportWindow::ImportWindow::kImageImporter));
    EXPECT_FALSE(window->Cancelled());
    EXPECT_EQ(window->Run().Summary().Imported, static_cast<int>(files.size()));
    // As the import's caller lets go of its window.
    window.reset();
    EXPECT_TRUE(QuitAsFromTheMenu());
}

// "Stop and Quit" ends the import at the photograph in hand, as its close box does, keeping what
// came in and saying how much, then the program quits as from the menu.
TEST_F(ImporterOverTheMainWindow, StopAndQuitDuringAnImportKeepsWhatCameInThenQuits) {
    dialogs->QueueAnswer(1);
    auto window = std::make_unique<ImportWindow::ImportWindow>(
        files, GlobalDefs::EnumImportBehaviorType::AddNew, false, false);
    static const char kKey = 0;
    int handled = 0;
    window->Run().AddHook(&kKey, [&](const auto&) {
        if (++handled == 2) {
            PressCtrlQ();
            // The question comes at the event loop's next turn, before the next photograph.
            testsupport::ProcessDesktopEventsUntil([&] { return window->Cancelled(); });
        }
        return true;
    });
    window->ShowModal();
    EXPECT_TRUE(Asked(ImportWindow::ImportWindow::kImageImporter));
    const int stored = window->Run().Summary().Imported;
    EXPECT_GE(stored, 2);
    EXPECT_LT(stored, static_cast<int>(files.size()));
    EXPECT_TRUE(window->Cancelled());
    EXPECT_EQ(dialogs->ShownDialogs().back().message, window->Run().Summary().Message())
        << "how much came in";
    window.reset();
    EXPECT_TRUE(QuitAsFromTheMenu());
}

// Ctrl+Q while the brander's batch export writes: "Quit When It Ends" lets it write every file, then
// the program quits as from the menu.
TEST_F(ImporterOverTheMainWindow, CtrlQDuringAnExportQuitsOnceTheExportHasEnded) {
    const testsupport::FileImageServices fromFiles;
    const auto brander = std::make_shared<ProjectItem>(GlobalDefs::EnumSubProjects::ImageBrander, "Brand");
    Projects().SetCurrentBrander(brander);
    std::vector<std::shared_ptr<CanvasContent>> pages;
    for (int i = 1; i <= 8; ++i)
        pages.push_back(std::make_shared<BranderPage>(
            brander->Id(),
            testsupport::CameraPhoto(home.Root() / "shoot", "card",
                                     "IMG_" + std::to_string(2000 + i) + ".JPG", 0x806040, 120, 80)));
    auto size = std::make_shared<BatchExportSize>();
    size->Format = BatchExportSize::kJpegFormat;
    size->MaxSize = 200;
    const auto folder = home.Root() / "Branded";
    std::filesystem::create_directories(folder);
    // The subfolders are made as the export run makes them before the first file.
    ASSERT_EQ(ExportRun::PrepareFolder(platform::FolderItem(folder),
                                       BatchExportTimer::PlanFiles(pages, {}, {size})),
              "");
    BatchExportWindow window(Projects(), platform::FolderItem(folder), pages, {size}, std::nullopt);
    dialogs->QueueAnswer(0);
    dialogs->QueueModal([&] {
        bool pressed = false;
        platform::RunDesktopEventsUntil(
            [&] {
                if (!pressed && window.ProgressValue() >= 2) {
                    pressed = true;
                    PressCtrlQ();
                }
                return window.IsClosed();
            },
            std::chrono::minutes(1));
    });
    window.ShowModal();
    EXPECT_TRUE(Asked(ExportWindow::ExportWindow::kWindowTitle));
    EXPECT_TRUE(window.TimerWorker().IsComplete());
    int written = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        written += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(written, 8);
    EXPECT_TRUE(QuitAsFromTheMenu());
}

// The count of a large import shows whole, every digit of both numbers, within its place beside
// the verb: "9530 of 10000" was cut to "9530 of 100" at the window's edge.
TEST_F(ImporterOverTheMainWindow, TheCountOfALargeImportShowsWholeWithinTheWindow) {
    const std::vector<platform::FolderItem> many(100000, files.front());
    ImportWindow::ImportWindow window(many, GlobalDefs::EnumImportBehaviorType::AddNew, false, false);
    const auto& count = window.CountLabel();
    EXPECT_EQ(count->Text(), "1 of 100000");
    EXPECT_LE(count->GetTextWidth(), count->Width()) << count->FontSize();
    EXPECT_EQ(count->Bounds(), ImportWindow::ImportWindow::kCountLabel);
}
