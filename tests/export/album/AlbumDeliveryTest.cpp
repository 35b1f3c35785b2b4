// The album's picture exports as a photographer gets them, through the export panel, the options
// window and the real progress window: every delivered file shows the page it is named after
// (each page holds a photograph marked in a colour of its own), and the faults a delivery meets
// end in one message that says what happened, for the print and the web export alike: a folder
// that cannot be written, a photograph's file gone while the pages are written, a folder that
// holds another album's pages, enlarged and damaged photographs.
#include "ExportPanelFixture.h"

#include "album/model/AlbumPage.h"
#include "export/album/AlbumFileNames.h"
#include "export/album/ExportOptionsWindow.h"
#include "export/pages/ExportWindow.h"
#include "export/run/PhotoWarnings.h"
#include "model/dropzones/DropZone.h"
#include "model/page/PageWrite.h"
#include "model/project/Image.h"
#include "platform/Desktop.h"
#include "support/CameraPhotos.h"
#include "support/DeliveredFiles.h"
#include "support/FileModes.h"
#include "support/PageRenders.h"
#include "support/SyntheticInput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>

using namespace exportpanelfixtures;
namespace fs = std::filesystem;

namespace {

constexpr platform::Point kOptionsExport{318, 312};
constexpr int kAlbumDpi = 120;

// The album's two exports the cases run against: what each writes a spread as.
struct AlbumTarget {
    const char* mode;
    platform::Size spread; // pixels of 001-002.jpg
};
const AlbumTarget kAlbumTargets[] = {
    {ABExporterPanel::kPrintMode, {2400, 1200}}, // 20 x 10 inches at 120 dots per inch
    {ABExporterPanel::kWebMode, {2000, 1000}},   // 1000 pixels high
};

class AlbumDeliveryTest : public ExportPanelTest {
protected:
    AlbumDeliveryTest() {
        panelServices.OpenFolder = [](const platform::FolderItem&) {};
    }

    fs::path Folder() const { return home.Root() / "Délivré à Zoë"; }

    // The current album: cover, single page 1, spread 2-3, single page 4, each page holding one
    // photograph of the card, marked in its own colour and filling the page.
    std::shared_ptr<Album> MarkedAlbum(const std::string& card, std::uint32_t firstColour) {
        auto size = Size(20, 10);
        size->SetDpi(kAlbumDpi);
        size->SingleWidth = 10;
        size->SingleHeight = 10;
        size->SingleFirstLast = true;
        auto cover = Size(20, 10);
        cover->SetDpi(kAlbumDpi);
        const auto album = OpenAlbum("CSDS", size, cover);
        std::uint32_t colour = firstColour;
        int number = 1;
        for (const auto& page : album->Pages) {
            const auto photo =
                testsupport::CameraPhoto(home.Root() / card, "bodyA",
                                         "IMG_000" + std::to_string(number++) + ".JPG", colour, 2400, 1600);
            auto zone = DropZone::Create(page->Engine(), 0, 0, 1, 1, page->Id());
            zone->AddImage(photo, {});
            page->AddChild(zone, {});
            colour = colour * 7 + 0x2F1B0D;
        }
        return album;
    }

    std::map<std::string, std::shared_ptr<platform::Picture>> RendersOf(const Album& album) {
        std::map<std::string, std::shared_ptr<platform::Picture>> renders;
        const AlbumFileNames names{true, true};
        for (const auto& page : album.Pages)
            renders[names.PageFileName(*page)] = testsupport::PageFromItsPhotographs(page, 480);
        return renders;
    }

    // The export of that mode into the folder, through the options window and, when it `writes`,
    // the progress window; `whileWriting` runs as the progress window opens, before its first
    // page.
    void Export(const char* mode, bool writes = true, std::function<void()> whileWriting = {}) {
        dialogs->QueueFile(Folder().string());
        dialogs->QueueModal(
            [] { testsupport::SyntheticInput(ExportOptionsWindow::kExportOptions).Click(kOptionsExport); });
        if (writes)
            dialogs->QueueModal([whileWriting] {
                if (whileWriting)
                    whileWriting();
                testsupport::ProcessDesktopEventsUntil(
                    [] {
                        for (const auto& window : platform::OpenWindows())
                            if (window.Title() == ExportWindow::ExportWindow::kWindowTitle)
                                return false;
                        return true;
                    },
                    std::chrono::seconds(60));
            });
        OpenPanel()->ExportJpg(mode);
    }

    // The messages shown since `from`, the folder chooser's and the windows' titles left out.
    std::vector<testsupport::ScriptedDialogs::Shown> MessagesSince(std::size_t from) {
        std::vector<testsupport::ScriptedDialogs::Shown> messages;
        const auto shown = dialogs->ShownDialogs();
        for (std::size_t i = from; i < shown.size(); ++i)
            if (shown[i].message != ABExporterPanel::kSelectExportFolder &&
                shown[i].message != ExportOptionsWindow::kExportOptions &&
                shown[i].message != ExportWindow::ExportWindow::kWindowTitle)
                messages.push_back(shown[i]);
        return messages;
    }
    std::map<std::string, std::string> FilesInFolder() const {
        std::map<std::string, std::string> files;
        if (fs::exists(Folder()))
            for (const auto& entry : fs::directory_iterator(Folder()))
                files[entry.path().filename().string()] = testsupport::ReadFile(entry.path());
        return files;
    }
    static testsupport::ExpectedDelivery Expected(const std::shared_ptr<platform::Picture>& render,
                                                  platform::Size size = {}) {
        return {.shows = render, .size = size, .dpi = kAlbumDpi};
    }
};

TEST_F(AlbumDeliveryTest, EveryFileShowsThePageItIsNamedAfterAndTheEndSaysSo) {
    for (const auto& target : kAlbumTargets) {
        SCOPED_TRACE(target.mode);
        const auto album = MarkedAlbum("card", 0x2060C0);
        const auto renders = RendersOf(*album);
        fs::remove_all(Folder());
        const auto before = dialogs->ShownDialogs().size();
        Export(target.mode);
        ASSERT_EQ(FilesInFolder().size(), 4u);
        for (const auto& [name, render] : renders) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(testsupport::DeliveredFileShows(
                Folder() / name, Expected(render, name == "002-003.jpg" ? target.spread : platform::Size{})));
        }
        const auto messages = MessagesSince(before);
        ASSERT_EQ(messages.size(), 1u) << "one message at the end";
        EXPECT_TRUE(messages[0].message.starts_with("Export Complete")) << messages[0].message;
        EXPECT_EQ(messages[0].explanation, "4 files were written in \"" + Folder().string() + "\".");
    }
}

TEST_F(AlbumDeliveryTest, AFolderThatCannotBeWrittenIsOneMessageWithTheReasonAndNothingIsWritten) {
    fs::create_directories(Folder());
    const testsupport::ScopedImmutable locked(Folder());
    if (!locked.Held())
        GTEST_SKIP() << "the file system cannot make the folder immutable";
    for (const auto& target : kAlbumTargets) {
        SCOPED_TRACE(target.mode);
        MarkedAlbum("card", 0x2060C0);
        const auto before = dialogs->ShownDialogs().size();
        Export(target.mode, false);
        EXPECT_TRUE(FilesInFolder().empty());
        const auto messages = MessagesSince(before);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].message,
                  "The folder \"" + Folder().string() +
                      "\" cannot be written to: choose another folder, or allow writing in it.");
        EXPECT_EQ(messages[0].explanation, "Nothing was written.");
    }
}

// A card reader unplugged, a folder synced away: the photograph of spread 2-3 goes after the
// questions, as the pages are written. Its file is not delivered with an empty frame under
// "Export Complete": the end names it and why, and the other pages are whole.
TEST_F(AlbumDeliveryTest, APhotographGoneWhileThePagesAreWrittenFailsItsFileAndTheEndNamesIt) {
    for (const auto& target : kAlbumTargets) {
        SCOPED_TRACE(target.mode);
        const auto album = MarkedAlbum("card", 0x2060C0);
        const auto renders = RendersOf(*album);
        fs::remove_all(Folder());
        const auto gone = home.Root() / "card" / "bodyA" / "IMG_0003.JPG";
        const auto before = dialogs->ShownDialogs().size();
        Export(target.mode, true, [&] { fs::rename(gone, home.Root() / "moved.jpg"); });
        const auto files = FilesInFolder();
        EXPECT_FALSE(files.contains("002-003.jpg"));
        for (const char* name : {"Cover.jpg", "001.jpg", "004.jpg"})
            EXPECT_TRUE(testsupport::DeliveredFileShows(Folder() / name, Expected(renders.at(name)))) << name;
        const auto messages = MessagesSince(before);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].message, "1 of 4 files could not be written.");
        EXPECT_TRUE(messages[0].explanation.starts_with("002-003.jpg: the photograph \"" + gone.string() +
                                                        "\" could not be read: its file was moved, renamed "
                                                        "or cannot be opened\n\n3 files were written in"))
            << messages[0].explanation;
        fs::rename(home.Root() / "moved.jpg", gone);
    }
}

// A second album of the same layout exported into the first album's folder takes the same names
// ("Cover.jpg", "001.jpg" ...), which labs rely on: before any is written the question names
// them; Cancel (as Escape and the close box answer) keeps every file byte for byte, Replace
// delivers the second album's pages whole.
TEST_F(AlbumDeliveryTest, ASecondAlbumIntoTheSameFolderAsksFirstAndCancelKeepsEveryFile) {
    for (const auto& target : kAlbumTargets) {
        SCOPED_TRACE(target.mode);
        fs::remove_all(Folder());
        MarkedAlbum("first card", 0x2060C0);
        Export(target.mode);
        const auto first = FilesInFolder();
        ASSERT_EQ(first.size(), 4u);

        const auto second = MarkedAlbum("second card", 0xC04020);
        const auto renders = RendersOf(*second);
        auto before = dialogs->ShownDialogs().size();
        dialogs->QueueAnswer(0); // Cancel
        Export(target.mode, false);
        EXPECT_EQ(FilesInFolder(), first) << "a file was changed after Cancel";
        auto messages = MessagesSince(before);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].message,
                  "4 files in \"" + Folder().string() + "\" would be replaced by this export.");
        EXPECT_TRUE(messages[0].explanation.starts_with("Cover.jpg\n001.jpg\n002-003.jpg\n004.jpg\n\n"))
            << messages[0].explanation;

        before = dialogs->ShownDialogs().size();
        dialogs->QueueAnswer(2); // Replace
        Export(target.mode);
        for (const auto& [name, render] : renders)
            EXPECT_TRUE(testsupport::DeliveredFileShows(Folder() / name, Expected(render))) << name;
        messages = MessagesSince(before);
        ASSERT_EQ(messages.size(), 2u) << "the question, then the end";
        EXPECT_TRUE(messages[1].message.starts_with("Export Complete")) << messages[1].message;
    }
}

// A photograph enlarged beyond sharp on spread 2-3 and a damaged one on both single pages: one
// question before anything is written, each photograph listed once; Cancel writes nothing,
// Export Anyway writes every page.
TEST_F(AlbumDeliveryTest, EnlargedAndDamagedPhotographsAreOneQuestionBeforeAnythingIsWritten) {
    for (const auto& target : kAlbumTargets) {
        SCOPED_TRACE(target.mode);
        const auto album = MarkedAlbum("card", 0x2060C0);
        const auto small =
            testsupport::CameraPhoto(home.Root(), "phone", "PXL_20260612_101530.jpg", 0x40A040, 320, 160);
        const auto damaged =
            testsupport::CameraPhoto(home.Root(), "bodyB", "IMG_0001.JPG", 0x808020, 900, 900);
        damaged->SetDamage("Premature end of JPEG file");
        const auto place = [](const std::shared_ptr<CanvasContent>& page,
                              const std::shared_ptr<Image>& photo) {
            page->SetChildren({}, {});
            auto zone = DropZone::Create(page->Engine(), 0, 0, 1, 1, page->Id());
            zone->AddImage(photo, {});
            page->AddChild(zone, {});
        };
        place(album->Pages[2], small);
        place(album->Pages[1], damaged);
        place(album->Pages[3], damaged);
        for (const int answer : {1, 0}) {
            fs::remove_all(Folder());
            const auto before = dialogs->ShownDialogs().size();
            dialogs->QueueAnswer(answer);
            Export(target.mode, answer == 0);
            EXPECT_EQ(FilesInFolder().size(), answer == 0 ? 4u : 0u) << "answered " << answer;
            const auto messages = MessagesSince(before);
            ASSERT_FALSE(messages.empty());
            const auto& question = messages[0];
            EXPECT_EQ(question.buttons, (std::vector<std::string>{"Export Anyway", "Cancel"}));
            EXPECT_NE(question.explanation.find("002-003.jpg: PXL_20260612_101530.jpg enlarged"),
                      std::string::npos)
                << question.explanation;
            const auto damagedAt = question.explanation.find(PhotoWarnings::kDamagedPhotosTxt);
            ASSERT_NE(damagedAt, std::string::npos) << question.explanation;
            const auto listed = question.explanation.substr(damagedAt);
            EXPECT_NE(listed.find("001.jpg: IMG_0001.JPG\n"), std::string::npos) << listed;
            EXPECT_EQ(listed.find("004.jpg: IMG_0001.JPG"), std::string::npos) << "listed twice: " << listed;
            EXPECT_EQ(messages.size(), answer == 0 ? 2u : 1u) << "the question, and the end once written";
        }
    }
}

} // namespace
