// The application wires the image record to the imaging layer: metadata blocks come from the
// file's markers, the editor is the user's preference, and the open handler makes the watcher.
#include "app/App.h"
#include "model/project/Image.h"
#include "model/project/ImageWatcher.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsHooks.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "support/FreshAppDatabase.h"
#include "support/ScriptedDialogs.h"
#include "support/StorageWiring.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

class ImageServices : public testing::Test {
protected:
    testsupport::TempHome home;
    testsupport::FreshAppDatabase database{testsupport::FreshAppDatabase::Opening::OnFirstUse};
};

} // namespace

TEST_F(ImageServices, MetadataBlocksComeFromTheMarkers) {
    testsupport::TestApplication application(App::kAppName, "test");
    App app{testsupport::Connections()};
    const std::string profile = "profile bytes\0with a zero"s;
    const std::string packet = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"></x:xmpmeta>";
    testsupport::FixtureJpeg photo;
    photo.width = 32;
    photo.height = 24;
    photo.app1 = {testsupport::MakeXmpApp1(packet)};
    photo.icc = profile;
    const auto path = home.Root() / "tagged.jpg";
    testsupport::WriteFixtureJpeg(path, photo);

    Image image{PersistenceManager::Instance(), Guid()};
    image.SetFile(path.string());
    EXPECT_EQ(image.GetColorProfile(), profile);
    EXPECT_EQ(image.GetXMPData(), packet);
    EXPECT_EQ(image.GetExifData(), "");
}

TEST_F(ImageServices, OpenHandlerMakesTheWatcherForTheRun) {
    testsupport::TestApplication application(App::kAppName, "test");
    {
        App app{testsupport::Connections()};
        EXPECT_EQ(ImageWatcher::ApplicationWatcher(), nullptr);
        app.Event_Open();
        const auto watcher = ImageWatcher::ApplicationWatcher();
        ASSERT_NE(watcher, nullptr);
        EXPECT_FALSE(watcher->SingleEvent());
    }
    EXPECT_EQ(ImageWatcher::ApplicationWatcher(), nullptr);
}

TEST_F(ImageServices, TheChosenEditorIsKeptAndACancelChangesNothing) {
    testsupport::TestApplication application(App::kAppName, "test");
    testsupport::ScopedDialogs dialogs;
    App app{testsupport::Connections()};
    app.Event_Open();
    auto prefs = app.UserPrefs();
    prefs.EditAppPath = "/opt/old-editor";
    app.SetUserPrefs(prefs);

    dialogs->QueueFile(std::nullopt);
    app.ChooseEditor();
    EXPECT_EQ(app.UserPrefs().EditAppPath, "/opt/old-editor");
    EXPECT_EQ(SettingsHooks::GetPreference("EditorPath"), "");

    dialogs->QueueFile("/usr/bin/gimp");
    app.ChooseEditor();
    EXPECT_EQ(app.UserPrefs().EditAppPath, "/usr/bin/gimp");
    EXPECT_EQ(SettingsHooks::GetPreference("EditorPath"), "/usr/bin/gimp");
    ASSERT_EQ(dialogs->ShownDialogs().size(), 2u);
    EXPECT_EQ(dialogs->ShownDialogs()[1].message, "Choose preferred image editor");
}

TEST_F(ImageServices, ExportsDrawTheFileAtTheLeastSizeCoveringTheBox) {
    testsupport::TestApplication application(App::kAppName, "test");
    App app{testsupport::Connections()};
    const auto path = home.Root() / "full.jpg";
    testsupport::FixtureJpeg photo;
    photo.width = 300;
    photo.height = 200;
    testsupport::WriteFixtureJpeg(path, photo);
    Image image(PersistenceManager::Instance());
    image.SetFile(path.string());
    auto& manager = ProjectManager::Instance();
    manager.Export().SetUseFullResolutionImages(true);

    // The decoder's half still covers 100 x 100; a box as large as the file takes it whole.
    const auto half = image.Picture(100, 100);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->Width(), 150);
    EXPECT_EQ(half->Height(), 100);
    const auto full = image.Picture(300, 101);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->Width(), 300);
    EXPECT_EQ(full->Height(), 200);
    // A box larger than the file enlarges it with its proportions kept.
    const auto enlarged = image.Picture(600, 600);
    ASSERT_NE(enlarged, nullptr);
    EXPECT_EQ(enlarged->Height(), 600);
    EXPECT_EQ(enlarged->Width(), 900);

    std::filesystem::remove(path);
    EXPECT_EQ(image.Picture(100, 100), nullptr);
    manager.Export().SetUseFullResolutionImages(false);
}
