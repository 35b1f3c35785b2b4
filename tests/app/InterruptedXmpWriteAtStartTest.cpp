// A rating write the last run was cut short in is put back when the program starts, before any
// further write: the photograph is whole without waiting for another write in its folder.
#include "app/App.h"
#include "app/Version.h"
#include "imaging/helpers/XMPData.h"
#include "support/FreshAppDatabase.h"
#include "support/StorageWiring.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"
#include "support/XmpWrites.h"

#include <gtest/gtest.h>

TEST(InterruptedXmpWriteAtStart, TheStartPutsBackAPhotographAWriteWasCutShortIn) {
    testsupport::TempHome home;
    testsupport::FreshAppDatabase database{testsupport::FreshAppDatabase::Opening::OnFirstUse};
    const auto photo = home.Root() / "Wedding" / "IMG_0001.JPG";
    std::filesystem::create_directories(photo.parent_path());
    testsupport::WriteNoisyPhotograph(photo, 800, 600);
    const std::string before = testsupport::ReadFile(photo);
    const std::string after = testsupport::WrittenCopy(
        photo, [](const std::filesystem::path& copy) { testsupport::WriteXmpRating(copy, 3); });
    ASSERT_TRUE(testsupport::CutAFirstRatingShort(photo, before, after)) << "no kill cut the write short";

    testsupport::TestApplication application(App::kAppName, AppVersion::kLongVersion);
    App app{testsupport::Connections()};
    app.Register();
    app.Event_Open();

    EXPECT_EQ(testsupport::ReadFile(photo), before);
    EXPECT_EQ(testsupport::WritesInFlight(), 0);
}
