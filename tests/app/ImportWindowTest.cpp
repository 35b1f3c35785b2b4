// The Image Importer over the program's main window: where it opens, and what a request to quit
// made while it imports does.
#include "app/ImportWindow.h"
#include "app/mainwindow/MainFrame.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "support/AppFixture.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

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
