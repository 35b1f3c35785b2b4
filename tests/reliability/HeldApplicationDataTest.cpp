// Deletes of what the photographer keeps while another program reads its file (a backup copying
// it), so that nothing may be written to it: a saved room taken out of the room library (kept in
// the project), and the oldest styles the styles list lets go of (kept in the program's own data).
// Each delete waits for the file, though nothing holds the object it deletes any more, and is made
// once the file is free: the room and the styles are gone from their files for good.
#include "HeldProjectFile.h"

#include "app/App.h"
#include "app/EULAWindow.h"
#include "app/Version.h"
#include "app/mainwindow/MainFrame.h"
#include "brander/styles/BranderStyleSamples.h"
#include "gallery/rooms/RoomService.h"
#include "gallery/rooms/RoomWizard.h"
#include "looks/styles/BuiltInStyles.h"
#include "looks/styles/StylesBrowserPanel.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/PendingWrites.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/gallery/WallTemplateData.h"
#include "persistence/settings/BranderRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/FolderItem.h"
#include "platform/MainThread.h"
#include "platform/Picture.h"
#include "platform/db/SqlConnection.h"
#include "support/FreshSingletons.h"
#include "support/ScriptedDialogs.h"
#include "support/SingletonSession.h"
#include "support/StorageWiring.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace reliability;

namespace {

class HeldApplicationData : public testing::Test {
protected:
    HeldApplicationData() {
        app.Register();
        app.Event_Open();
        SettingsManager::Instance().SetPreference(EULAWindow::kAcceptedPreference, true);
        // Every connection's own wait for the file shortened, so that a hold outlasts it at once.
        platform::SqlConnection::SetBusyTimeout(std::chrono::milliseconds(20));
        MainFrame::Instance();
        ProjectManager::Instance().AddProject("Wedding",
                                              platform::FolderItem(home.Documents() / "Wedding.osd"));
    }
    ~HeldApplicationData() override {
        platform::SqlConnection::SetBusyTimeout(platform::SqlConnection::kDefaultBusyTimeout);
        MainFrame::ReleaseInstance();
        DatabaseManager::ResetForTesting();
    }

    static std::filesystem::path DataFile() {
        return DatabaseManager::Instance().AppDataDb()->DatabaseFile();
    }
    std::filesystem::path ProjectFile() const { return home.Documents() / "Wedding.osd"; }
    static PendingWrites& Kept() { return PersistenceManager::Instance().Kept(); }
    // A reader holds the file from now until the returned holder is killed.
    static std::unique_ptr<ChildProcess> HeldByAReader(const std::filesystem::path& file) {
        testsupport::Connections()->CloseAllDatabaseConnections();
        return HoldFileLocks(file, Hold::Reading);
    }
    // The hold ends; the writes kept for the file are made as the window's retries make them.
    static void LetGo(std::unique_ptr<ChildProcess> holder) {
        holder->Kill();
        EXPECT_TRUE(
            platform::RunEventsUntil([] { return !Kept().HasPending(); },
                                     std::chrono::milliseconds(3 * PendingWrites::kRetryMilliseconds)));
    }

    testsupport::TempHome home;
    testsupport::FreshSingletons singletons;
    testsupport::TestApplication application{App::kAppName, AppVersion::kLongVersion};
    testsupport::ScopedDialogs dialogs;
    App app{testsupport::Connections()};
};

} // namespace

TEST_F(HeldApplicationData, ASavedRoomDeletedWhileItsFileIsReadIsDeletedOnceItIsFree) {
    auto& settings = SettingsManager::Instance();
    const auto id = [] {
        auto room = GD::RoomWizard::RoomWizard::NewRoom(PersistenceManager::Instance(),
                                                        platform::Picture::Create(2400, 1600, 32));
        room->SetSegmentLength(120);
        room->Save(SaveFlags::None);
        return room->Id();
    }();
    ASSERT_TRUE(settings.GetGalleryWallTemplate(id));
    GD::Services::RoomService rooms(ProjectManager::Instance(), settings);

    auto holder = HeldByAReader(ProjectFile());
    dialogs->QueueAnswer(0); // Yes
    rooms.DeleteRoom(Image(StoredNowhere{}, id));
    EXPECT_TRUE(Kept().HasPending(ProjectFile())) << "the delete did not wait for the file";
    LetGo(std::move(holder));
    EXPECT_FALSE(settings.GetGalleryWallTemplate(id)) << "the room is still in the project";
}

TEST_F(HeldApplicationData, TheOldStylesTheListLetsGoOfWhileTheFileIsReadAreDeletedOnceItIsFree) {
    auto& settings = SettingsManager::Instance();
    const int stored = StylesBrowserPanel::kKeptRecentStyles + 4;
    for (int age = 0; age < stored; ++age) {
        auto look = BuiltInStyles::Make(PersistenceManager::Instance())[static_cast<std::size_t>(age % 15)];
        look->Name = "style " + std::to_string(age);
        look->LastUsed = Date::FromUnixSeconds(1'700'000'000 + age);
        look->SaveToAppDb();
    }
    ASSERT_EQ(settings.GetCustomLooks().size(), static_cast<std::size_t>(stored));

    auto holder = HeldByAReader(DataFile());
    {
        const auto parent = std::make_shared<FlatUIObject>();
        parent->Reposition({0, 0, 1400, 900});
        const auto panel = std::make_shared<StylesBrowserPanel>(
            testsupport::SingletonSession(), BranderStyleSamples(testsupport::SingletonSession().Projects()));
        panel->SetHeight(600);
        parent->AddChild(panel);
        EXPECT_EQ(panel->Tiles().size(), static_cast<std::size_t>(StylesBrowserPanel::kKeptRecentStyles));
        parent->Close();
    }
    EXPECT_TRUE(Kept().HasPending(DataFile())) << "the deletes did not wait for the file";
    LetGo(std::move(holder));
    EXPECT_EQ(settings.GetCustomLooks().size(),
              static_cast<std::size_t>(StylesBrowserPanel::kKeptRecentStyles))
        << "the oldest styles are still in the program's data";
}
