// A request to quit while the program is at work, as the photographer makes it (File > Quit or
// Ctrl+Q, the main window's close box) during the exports that show no window of their own (the
// wall gallery's print, proofer and web files, written in its wizard over the main window) and
// those behind a progress window (a collage): the question names the work in words, from the
// program's record of running work; each answer does what it says, with the files it leaves and
// what the next start tells; the question goes when the work ends; and with nothing at work no
// window in front (a message, a question) brings the question on.
#include "app/mainwindow/QuitDuringWork.h"
#include "GalleryWindowFixture.h"
#include "app/App.h"
#include "app/OrderingServices.h"
#include "app/mainwindow/MainFrame.h"
#include "app/mainwindow/MainMenuBar.h"
#include "collage/model/Collage.h"
#include "collage/model/CollagePage.h"
#include "core/extensions/TextExtensions.h"
#include "core/work/RunningWork.h"
#include "export/collage/BCExporterPanel.h"
#include "export/run/ExportRun.h"
#include "gallery/ui/GalleryWallActions.h"
#include "images/browser/ImageViewHostWindow.h"
#include "model/dropzones/DropZone.h"
#include "model/page/PageWrite.h"
#include "model/project/Image.h"
#include "model/project/ImageTasks.h"
#include "model/project/ProjectManager.h"
#include "modules/wizard/FolderSelectionControl.h"
#include "ordering/galleryorder/GDExportFiles.h"
#include "ordering/galleryorder/GDExportOptionsStep.h"
#include "ordering/galleryorder/GDExportReview.h"
#include "ordering/galleryorder/GDExportRoomSelect.h"
#include "ordering/galleryorder/GDExportWizard.h"
#include "ordering/galleryorder/GDExportWizardMainPanel.h"
#include "ordering/galleryorder/GDRoomDataTemplate.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Application.h"
#include "platform/MainThread.h"
#include "platform/MenuBar.h"
#include "platform/ModalRun.h"
#include "platform/Window.h"
#include "support/CameraPhotos.h"
#include "support/FileImageServices.h"
#include "support/SingletonSession.h"
#include "support/SyntheticInput.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/widgets/FlatUINumberField.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace quit_during_work_test {

namespace fs = std::filesystem;
using GlobalDefs::EnumExportType;

enum class Asking { Menu, CloseBox };
enum class Answer { QuitWhenItEnds = 0, StopAndQuit = 1, Cancel = 2, WorkEndsWhileAsked = 3 };

class QuitDuringWorkTest : public GalleryWindowTest {
protected:
    QuitDuringWorkTest() {
        app.SetMenuBar(MainMenuBar::Instance());
        app.AddMenuHandlers();
    }
    ~QuitDuringWorkTest() override { MainMenuBar::Reset(); }

    static RunningWork& Work() { return ProjectManager::Instance().Work(); }
    fs::path Folder() const { return home.Root() / "Delivered"; }
    fs::path ProjectFile() const { return home.Documents() / "Shoots/Smith.osd"; }
    // The files in the folder, without the hidden ones a write fills.
    int FilesWritten() const {
        int files = 0;
        if (fs::exists(Folder()))
            for (const auto& entry : fs::recursive_directory_iterator(Folder()))
                files += entry.is_regular_file() && !entry.path().filename().string().starts_with(".");
        return files;
    }

    // Two rooms, each with photographs of two camera bodies hung on its wall.
    void HangTwoRooms() {
        Hang("Body A");
        view->Actions().AddRoom();
        Hang("Body B");
    }
    void Hang(const std::string& body) {
        std::vector<std::shared_ptr<Image>> photos;
        for (const char* name : {"IMG_0001.JPG", "IMG_0002.JPG"})
            photos.push_back(testsupport::CameraPhoto(home.Root() / "Shoot", body, name, 0x906040, 900, 600));
        DropOnTheWall(photos);
    }

    // The gallery's export of that kind, as its export panel opens it over the main window, taken
    // to its files step into Folder(); the files step, once it has written a file.
    GDExportFiles* StartWallExport(EnumExportType kind) {
        const auto wizard =
            std::dynamic_pointer_cast<GDExportWizard>(CreateGalleryExportWizard(gallery, kind));
        if (!wizard)
            return nullptr;
        MainFrame::Current()->FlatUI()->FlatUI()->AddChild(wizard);
        mWizard = wizard;
        auto& panel = wizard->ExportPanel();
        if (auto* rooms = dynamic_cast<GDExportRoomSelect*>(panel.CurrentStep().get()))
            for (const auto& row : rooms->Rows())
                if (!row->IsItemSelected())
                    rooms->RoomList()->SelectItem(row);
        panel.GotoNextStep();
        if (auto* options = dynamic_cast<GDExportOptionsStep*>(panel.CurrentStep().get())) {
            options->DestinationFolderControl()->SetFolder(platform::FolderItem(Folder()));
            panel.GotoNextStep();
        }
        if (dynamic_cast<GDExportReview*>(panel.CurrentStep().get()))
            panel.GotoNextStep();
        const auto files = [&] { return dynamic_cast<GDExportFiles*>(panel.CurrentStep().get()); };
        if (!testsupport::ProcessDesktopEventsUntil([&] { return files() && files()->ProgVal() >= 1; },
                                                    std::chrono::seconds(60)))
            return nullptr;
        return files();
    }

    // The photographer reads the question and presses nothing until the work has ended and the
    // question has had the time to see it (a look or two).
    static void AnswerNothingUntilTheWorkEnds() {
        testsupport::ProcessDesktopEventsUntil([] { return !Work().AnyRunning(); }, std::chrono::seconds(60));
        testsupport::ProcessDesktopEventsUntil([] { return false; }, std::chrono::milliseconds(600));
    }
    // The photographer's request to quit, and the answer queued for the question.
    void AskToQuit(Asking asking, Answer answer) {
        if (answer == Answer::WorkEndsWhileAsked)
            dialogs->QueueAnswer(static_cast<int>(Answer::Cancel), AnswerNothingUntilTheWorkEnds);
        else
            dialogs->QueueAnswer(static_cast<int>(answer));
        if (asking == Asking::Menu) {
            EXPECT_TRUE(app.MenuBar()->Choose("FileQuit"));
            return;
        }
        testsupport::SyntheticInput(MainFrame::Current()->Title()).CloseBox();
        EXPECT_NE(MainFrame::Current(), nullptr) << "the close box asks before the window goes";
        testsupport::ProcessDesktopEventsUntil([this] { return !QuitQuestions().empty(); });
    }
    // The photographer leaves the next message (the export's end) standing, unread, for ten
    // seconds; `quit` tells whether the program quit meanwhile.
    void LeaveTheEndsMessageStanding(bool& quit) {
        dialogs->QueueReading([&quit] {
            quit = testsupport::ProcessDesktopEventsUntil(
                [] { return platform::Application::QuitRequested(); }, std::chrono::seconds(10));
        });
    }
    std::vector<std::string> QuitQuestions() {
        std::vector<std::string> asked;
        for (const auto& shown : dialogs->ShownDialogs())
            if (shown.explanation == QuitDuringWork::kQuitAskedExplanation)
                asked.push_back(shown.message);
        return asked;
    }
    std::string ExportQuestion(int files) const {
        return Extensions::ReplaceFirst(QuitDuringWork::kQuitAsked, "{0}",
                                        "The export of " + std::to_string(files) + " files into \"" +
                                            Folder().string() + "\"");
    }
    // The program has ended as its main window's close ends it: the project saved and let go of
    // cleanly.
    bool QuitAsFromTheMenu() const {
        return testsupport::ProcessDesktopEventsUntil([] { return MainFrame::Current() == nullptr; },
                                                      std::chrono::seconds(60)) &&
               platform::Application::QuitRequested() &&
               !DatabaseManager::Instance().NeedsWholeFileCheck(platform::FolderItem(ProjectFile()));
    }

    QuitDuringWork quitDuringWork{[] {
        if (const auto main = MainFrame::Current())
            main->Close();
    }};
    testsupport::FileImageServices fromFiles;
    std::shared_ptr<GDExportWizard> mWizard;
};

struct WallCase {
    const char* name;
    EnumExportType kind;
    int files;
    Asking asking;
    Answer answer;
};

void PrintTo(const WallCase& c, std::ostream* os) {
    *os << c.name;
}

class QuitDuringAWallExport : public QuitDuringWorkTest, public testing::WithParamInterface<WallCase> {};

// The wall gallery's exports write in its wizard, in no window of their own: the menu's Quit and
// the close box ask all the same, naming the export, and each answer does what it says.
TEST_P(QuitDuringAWallExport, TheQuestionNamesTheExportAndItsAnswerDoesWhatItSays) {
    const auto& wall = GetParam();
    HangTwoRooms();
    auto* files = StartWallExport(wall.kind);
    ASSERT_TRUE(files);
    ASSERT_LT(files->ProgVal(), wall.files) << "the export ended before it was asked about";
    AskToQuit(wall.asking, wall.answer);
    ASSERT_EQ(QuitQuestions().size(), 1u);
    EXPECT_EQ(QuitQuestions().back(), ExportQuestion(wall.files));
    switch (wall.answer) {
    case Answer::Cancel:
        ASSERT_TRUE(testsupport::ProcessDesktopEventsUntil([] { return !Work().AnyRunning(); },
                                                           std::chrono::seconds(60)));
        testsupport::ProcessDesktopEvents();
        EXPECT_EQ(FilesWritten(), wall.files);
        EXPECT_FALSE(platform::Application::QuitRequested());
        EXPECT_NE(MainFrame::Current(), nullptr);
        EXPECT_TRUE(Work().ReadLeftUndone().Told().empty());
        return;
    case Answer::QuitWhenItEnds:
    case Answer::WorkEndsWhileAsked:
        EXPECT_TRUE(QuitAsFromTheMenu());
        EXPECT_EQ(FilesWritten(), wall.files);
        EXPECT_TRUE(Work().ReadLeftUndone().Told().empty()) << "nothing left undone to tell";
        return;
    case Answer::StopAndQuit: {
        EXPECT_TRUE(QuitAsFromTheMenu());
        const int written = FilesWritten();
        EXPECT_GE(written, 1);
        EXPECT_LT(written, wall.files);
        const auto left = App::LeftUndoneLines(Work().ReadLeftUndone().Told());
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0],
                  "In the project \"Smith.osd\" (" + ProjectFile().string() + "), the wall gallery \"" +
                      gallery->Name + "\":\n" +
                      Extensions::ReplaceFirst(
                          Extensions::ReplaceFirst(Extensions::ReplaceFirst(ExportRun::kStoppedAtEnd, "{0}",
                                                                            std::to_string(written)),
                                                   "{1}", std::to_string(wall.files)),
                          "{2}", Folder().string()));
        return;
    }
    }
}

const WallCase kWallCases[] = {
    {"PrintMenuQuitWhenItEnds", EnumExportType::Print, 4, Asking::Menu, Answer::QuitWhenItEnds},
    {"PrintMenuStopAndQuit", EnumExportType::Print, 4, Asking::Menu, Answer::StopAndQuit},
    {"PrintMenuCancel", EnumExportType::Print, 4, Asking::Menu, Answer::Cancel},
    {"PrintCloseBoxStopAndQuit", EnumExportType::Print, 4, Asking::CloseBox, Answer::StopAndQuit},
    {"PrintCloseBoxWorkEndsWhileAsked", EnumExportType::Print, 4, Asking::CloseBox,
     Answer::WorkEndsWhileAsked},
    {"ProoferMenuQuitWhenItEnds", EnumExportType::Proofer, 4, Asking::Menu, Answer::QuitWhenItEnds},
    {"ProoferMenuStopAndQuit", EnumExportType::Proofer, 4, Asking::Menu, Answer::StopAndQuit},
    {"ProoferCloseBoxCancel", EnumExportType::Proofer, 4, Asking::CloseBox, Answer::Cancel},
    {"WebMenuStopAndQuit", EnumExportType::Web, 2, Asking::Menu, Answer::StopAndQuit},
    {"WebCloseBoxQuitWhenItEnds", EnumExportType::Web, 2, Asking::CloseBox, Answer::QuitWhenItEnds},
    {"WebMenuWorkEndsWhileAsked", EnumExportType::Web, 2, Asking::Menu, Answer::WorkEndsWhileAsked},
};

INSTANTIATE_TEST_SUITE_P(EveryWallExport, QuitDuringAWallExport, testing::ValuesIn(kWallCases),
                         [](const testing::TestParamInfo<WallCase>& info) {
                             return std::string(info.param.name);
                         });

// The quit that waits for the work quits as the work ends, while the end's message still stands
// unread: it does not wait for the click on "Export Complete".
TEST_F(QuitDuringWorkTest, QuitWhenItEndsQuitsAtTheWorksEndNotAtTheClickOnItsMessage) {
    HangTwoRooms();
    ASSERT_TRUE(StartWallExport(EnumExportType::Web));
    bool quitWhileShown = false;
    LeaveTheEndsMessageStanding(quitWhileShown);
    AskToQuit(Asking::Menu, Answer::QuitWhenItEnds);
    EXPECT_TRUE(QuitAsFromTheMenu());
    EXPECT_TRUE(quitWhileShown) << "the quit waited for the message to be read";
    EXPECT_EQ(FilesWritten(), 2);
}

// The work's end answers a question no one has answered yet, and the quit goes on as asked:
// the end's own message, standing over the question, is not waited for either.
TEST_F(QuitDuringWorkTest, AQuestionTheWorksEndAnswersDoesNotWaitForTheEndsMessage) {
    HangTwoRooms();
    ASSERT_TRUE(StartWallExport(EnumExportType::Web));
    bool quitWhileShown = false;
    LeaveTheEndsMessageStanding(quitWhileShown);
    // The photographer reads the question and answers nothing.
    dialogs->QueueAnswer(static_cast<int>(Answer::Cancel), [] {
        testsupport::ProcessDesktopEventsUntil([] { return platform::Application::QuitRequested(); },
                                               std::chrono::seconds(20));
    });
    EXPECT_TRUE(app.MenuBar()->Choose("FileQuit"));
    EXPECT_TRUE(QuitAsFromTheMenu());
    EXPECT_TRUE(quitWhileShown) << "the quit waited for the end's message to be read";
    EXPECT_EQ(FilesWritten(), 2);
}

// Cancel pressed as the work ends, the question's loop slow to return (a program the system
// slows): the press is the answer. The program stays, the export whole, nothing left to tell.
TEST_F(QuitDuringWorkTest, CancelPressedAsTheWorkEndsNeverQuits) {
    HangTwoRooms();
    ASSERT_TRUE(StartWallExport(EnumExportType::Print));
    dialogs->QueuePress(static_cast<int>(Answer::Cancel), [] {
        testsupport::ProcessDesktopEventsUntil([] { return !Work().AnyRunning(); }, std::chrono::seconds(60));
        // Looks of the question come and go before its loop returns.
        testsupport::ProcessDesktopEventsUntil([] { return false; }, std::chrono::milliseconds(600));
    });
    EXPECT_TRUE(app.MenuBar()->Choose("FileQuit"));
    ASSERT_EQ(QuitQuestions().size(), 1u);
    testsupport::ProcessDesktopEventsUntil([] { return platform::Application::QuitRequested(); },
                                           std::chrono::seconds(2));
    EXPECT_FALSE(platform::Application::QuitRequested());
    EXPECT_NE(MainFrame::Current(), nullptr);
    EXPECT_EQ(FilesWritten(), 4);
    EXPECT_TRUE(Work().ReadLeftUndone().Told().empty());
}

// The image browser's own window has no menu bar: Ctrl+Q there reaches the quit question all the
// same, naming the rating write under way, and is never typed into the grid; with the write
// ended it quits as from the menu.
TEST_F(QuitDuringWorkTest, CtrlQInTheImageBrowserAsksAboutTheRatingWriteAndQuitsWithoutIt) {
    std::vector<std::shared_ptr<Image>> photos;
    for (const char* name : {"IMG_0001.JPG", "IMG_0002.JPG", "IMG_0003.JPG"})
        photos.push_back(testsupport::CameraPhoto(home.Root() / "Shoot", "Body A", name, 0x906040, 900, 600));
    ProjectManager::Instance().ImageRecords().SetImages(photos);
    // A slow card: each photograph's write waits until the test lets it through.
    const auto services = ProjectImageFiles::Current();
    auto slow = services;
    std::atomic<bool> letThrough = false;
    slow.WriteXmp = [&letThrough](const std::string&, std::int32_t, const std::vector<std::string>&) {
        while (!letThrough)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    ProjectImageFiles::Register(slow);
    ProjectManager::Instance().ImageRecords().WriteImageMetaData(photos);
    app.ShowImageBrowser(photos, photos.front());
    ASSERT_TRUE(app.ImageBrowser());
    dialogs->QueueAnswer(static_cast<int>(Answer::Cancel));
    testsupport::SyntheticInput(app.ImageBrowser()->Title()).Type('q', {.ctrl = true});
    testsupport::ProcessDesktopEventsUntil([this] { return !QuitQuestions().empty(); });
    EXPECT_EQ(QuitQuestions(), std::vector<std::string>{Extensions::ReplaceFirst(
                                   QuitDuringWork::kQuitAsked, "{0}",
                                   "The writing of ratings and keywords into 3 photographs")});
    EXPECT_FALSE(platform::Application::QuitRequested());

    letThrough = true;
    ASSERT_TRUE(testsupport::ProcessDesktopEventsUntil([] { return !Work().AnyRunning(); },
                                                       std::chrono::seconds(30)));
    ProjectImageFiles::Register(services);
    testsupport::SyntheticInput(app.ImageBrowser()->Title()).Type('q', {.ctrl = true});
    EXPECT_TRUE(QuitAsFromTheMenu());
    EXPECT_EQ(QuitQuestions().size(), 1u);
}

struct CollageCase {
    const char* name;
    Asking asking;
    Answer answer;
};

void PrintTo(const CollageCase& c, std::ostream* os) {
    *os << c.name;
}

class QuitDuringACollageExport : public QuitDuringWorkTest,
                                 public testing::WithParamInterface<CollageCase> {};

// A collage is written behind its progress window, which keeps the menu and the close box from
// the main window: Ctrl+Q in it and the main window's close box ask about the export by its
// words, and each answer does what it says.
TEST_P(QuitDuringACollageExport, TheQuestionNamesTheExportAndItsAnswerDoesWhatItSays) {
    const auto& request = GetParam();
    auto collage = std::make_shared<Collage>(PersistenceManager::Instance(), Guid(), "Beach");
    for (int i = 1; i <= 6; ++i) {
        auto page = std::make_shared<CollagePage>(PersistenceManager::Instance(), collage->Id());
        auto zone = DropZone::Create(page->Engine(), 0, 0, 1, 1, page->Id());
        zone->AddImage(testsupport::CameraPhoto(home.Root() / "Shoot", "Body A",
                                                "IMG_00" + std::to_string(10 + i) + ".JPG", 0x406080, 900,
                                                600),
                       {});
        page->SetDZ(zone, {});
        collage->Pages.push_back(page);
    }
    collage->SetPageIndexProperties();
    const int planned = static_cast<int>(collage->Pages.size());
    ProjectManager::Instance().SetCurrentCollage(collage);
    const auto panel = BCExporterPanel::Create(testsupport::SingletonSession());
    MainFrame::Current()->FlatUI()->FlatUI()->AddChild(panel);
    panel->SizeField()->SetText("600");
    panel->QualityField()->SetText("85");
    dialogs->QueueFile(Folder().string());
    dialogs->QueueModal([&] {
        ASSERT_TRUE(testsupport::ProcessDesktopEventsUntil([&] { return FilesWritten() >= 1; },
                                                           std::chrono::seconds(60)));
        if (request.asking == Asking::Menu) {
            if (request.answer == Answer::WorkEndsWhileAsked)
                dialogs->QueueAnswer(static_cast<int>(Answer::Cancel), AnswerNothingUntilTheWorkEnds);
            else
                dialogs->QueueAnswer(static_cast<int>(request.answer));
            testsupport::SyntheticInput::ModalWindow().Type('q', {.ctrl = true});
        } else {
            AskToQuit(Asking::CloseBox, request.answer);
        }
        testsupport::ProcessDesktopEventsUntil(
            [] { return !Work().AnyRunning() || platform::Application::QuitRequested(); },
            std::chrono::seconds(60));
    });
    panel->ExportClicked();
    ASSERT_EQ(QuitQuestions().size(), 1u);
    EXPECT_EQ(QuitQuestions().back(), ExportQuestion(planned));
    if (request.answer == Answer::Cancel) {
        EXPECT_EQ(FilesWritten(), planned);
        EXPECT_FALSE(platform::Application::QuitRequested());
        EXPECT_TRUE(Work().ReadLeftUndone().Told().empty());
        return;
    }
    EXPECT_TRUE(QuitAsFromTheMenu());
    if (request.answer != Answer::StopAndQuit) {
        EXPECT_EQ(FilesWritten(), planned);
        EXPECT_TRUE(Work().ReadLeftUndone().Told().empty());
        return;
    }
    const int written = FilesWritten();
    EXPECT_LT(written, planned);
    const auto left = App::LeftUndoneLines(Work().ReadLeftUndone().Told());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NE(left[0].find("after " + std::to_string(written) + " of its " + std::to_string(planned)),
              std::string::npos)
        << left[0];
}

const CollageCase kCollageCases[] = {
    {"CtrlQQuitWhenItEnds", Asking::Menu, Answer::QuitWhenItEnds},
    {"CtrlQStopAndQuit", Asking::Menu, Answer::StopAndQuit},
    {"CtrlQCancel", Asking::Menu, Answer::Cancel},
    {"CtrlQWorkEndsWhileAsked", Asking::Menu, Answer::WorkEndsWhileAsked},
    {"CloseBoxStopAndQuit", Asking::CloseBox, Answer::StopAndQuit},
    {"CloseBoxCancel", Asking::CloseBox, Answer::Cancel},
};

INSTANTIATE_TEST_SUITE_P(EveryAnswer, QuitDuringACollageExport, testing::ValuesIn(kCollageCases),
                         [](const testing::TestParamInfo<CollageCase>& info) {
                             return std::string(info.param.name);
                         });

// With nothing at work, a window in front (a finished job's message, an export's question,
// anything shown modally) is no work: Ctrl+Q asks nothing, the window goes and the program quits
// as from the menu.
class CtrlQWithOnlyAWindowInFront : public QuitDuringWorkTest,
                                    public testing::WithParamInterface<const char*> {};

TEST_P(CtrlQWithOnlyAWindowInFront, AsksNothingAndQuits) {
    platform::Window inFront;
    inFront.SetTitle(GetParam());
    bool quit = false;
    dialogs->QueueModal([&] {
        testsupport::SyntheticInput::ModalWindow().Type('q', {.ctrl = true});
        quit = testsupport::ProcessDesktopEventsUntil([] { return platform::Application::QuitRequested(); },
                                                      std::chrono::seconds(30));
    });
    platform::Dialogs().RunModal(inFront);
    EXPECT_TRUE(quit);
    EXPECT_FALSE(inFront.IsVisible());
    EXPECT_TRUE(QuitQuestions().empty());
    EXPECT_TRUE(QuitAsFromTheMenu());
}

INSTANTIATE_TEST_SUITE_P(AMessageOrAQuestion, CtrlQWithOnlyAWindowInFront,
                         testing::Values(ExportRun::kExportComplete,
                                         "Replace the files already in the folder?"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return info.index == 0 ? std::string("Message") : std::string("Question");
                         });

} // namespace quit_during_work_test
