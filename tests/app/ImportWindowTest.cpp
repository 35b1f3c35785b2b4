// The Image Importer over the program's main window: where it opens, and what Ctrl+Q does while
// it works, the menu and the close box then being out of reach.
#include "app/ImportWindow.h"
#include "app/App.h"
#include "app/ImportRun.h"
#include "app/mainwindow/MainFrame.h"
#include "app/mainwindow/QuitDuringWork.h"
#include "core/extensions/TextExtensions.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/Application.h"
#include "platform/MainThread.h"
#include "platform/ModalRun.h"
#include "support/AppFixture.h"
#include "support/ColumnValues.h"
#include "support/SyntheticInput.h"
#include "support/media/JpegFiles.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

namespace {

class ImporterOverTheMainWindow : public testsupport::AppWindowTest {
protected:
    ImporterOverTheMainWindow() {
        MainFrame::Instance();
        Projects().AddProject("Wedding", platform::FolderItem(home.Documents() / "Wedding.osd"));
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
    // The import goes at the pace of camera files, so that the question comes while it works.
    static void PaceOfCameraFiles() { std::this_thread::sleep_for(std::chrono::milliseconds(60)); }
    // Ctrl+Q pressed in the window in front, as the photographer presses it.
    static void PressCtrlQ() { testsupport::SyntheticInput::ModalWindow().Type('q', {.ctrl = true}); }
    // The question, naming the import in words.
    bool Asked() {
        const auto question =
            Extensions::ReplaceFirst(QuitDuringWork::kQuitAsked, "{0}", "The import of 6 files");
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

    QuitDuringWork quitDuringWork{[] {
        if (const auto main = MainFrame::Current())
            main->Close();
    }};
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
        PaceOfCameraFiles();
        return true;
    });
    window->ShowModal();
    EXPECT_TRUE(Asked());
    EXPECT_FALSE(window->Cancelled());
    EXPECT_EQ(window->Run().Summary().Imported, static_cast<int>(files.size()));
    // As the import's caller lets go of its window.
    window.reset();
    EXPECT_TRUE(QuitAsFromTheMenu());
}

// "Stop and Quit" ends the import at the photograph in hand, as logging out does, keeping what
// came in, then the program quits as from the menu; the next start says how much came in.
TEST_F(ImporterOverTheMainWindow, StopAndQuitDuringAnImportKeepsWhatCameInThenQuits) {
    dialogs->QueueAnswer(1);
    auto window = std::make_unique<ImportWindow::ImportWindow>(
        files, GlobalDefs::EnumImportBehaviorType::AddNew, false, false);
    static const char kKey = 0;
    int handled = 0;
    window->Run().AddHook(&kKey, [&](const auto&) {
        // The question comes at the event loop's next turn, between two photographs.
        if (++handled == 2)
            PressCtrlQ();
        PaceOfCameraFiles();
        return true;
    });
    window->ShowModal();
    EXPECT_TRUE(Asked());
    const int stored = window->Run().Summary().Imported;
    // The program's end has closed the project: its file holds what came in.
    EXPECT_EQ(Projects().CurrentProject(), nullptr);
    EXPECT_EQ(testsupport::ColumnValues(ProjectFile().NativePath(),
                                        DatabaseKeys::Derived(DatabaseKeys::ProjectKey()),
                                        "SELECT count(*) FROM Images"),
              std::vector<std::string>{std::to_string(stored)});
    EXPECT_GE(stored, 2);
    EXPECT_LT(stored, static_cast<int>(files.size()));
    EXPECT_TRUE(window->Cancelled());
    window.reset();
    EXPECT_TRUE(QuitAsFromTheMenu());
    const auto left = App::LeftUndoneLines(Projects().Work().ReadLeftUndone().Told());
    ASSERT_EQ(left.size(), 1u);
    // Told with the project it was for.
    EXPECT_TRUE(left[0].starts_with("In the project \"Wedding\" (")) << left[0];
    EXPECT_TRUE(left[0].ends_with(
        ":\n" + Extensions::ReplaceFirst(Extensions::ReplaceFirst(ImportWindow::ImportRun::kStoppedAtEnd,
                                                                  "{0}", std::to_string(stored)),
                                         "{1}", std::to_string(files.size()))))
        << left[0];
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
