// The damaged photographs an export would write: found on its pages, each once, and the
// photographer asked whether to write them all the same.
#include "export/run/DamagedPhotos.h"

#include "model/project/Image.h"
#include "platform/GuiSession.h"
#include "support/PagesShowing.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

using testsupport::PageShowing;

std::shared_ptr<Image> Photo(const std::string& name, bool damaged) {
    auto image = std::make_shared<Image>(nullptr, name, "/photos/card1", std::nullopt);
    image->SetOriginalSize(3000, 2000);
    if (damaged)
        image->SetDamage("Premature end of JPEG file");
    return image;
}

TEST(DamagedPhotos, AreListedOnceAndWrittenOnlyWhenThePhotographerSaysSo) {
    platform::EnsureGuiApplication();
    testsupport::ScopedDialogs dialogs;
    const auto broken = Photo("IMG_0015.JPG", true);
    const auto sound = Photo("IMG_0016.JPG", false);
    const auto other = Photo("IMG_0015 (2).JPG", true);
    const auto pages = std::vector{PageShowing({sound, broken}), PageShowing({broken}), PageShowing({other})};
    EXPECT_EQ(DamagedPhotos::Find(pages), (std::vector<std::string>{"IMG_0015.JPG", "IMG_0015 (2).JPG"}));
    EXPECT_TRUE(DamagedPhotos::Find({PageShowing({sound}), nullptr}).empty());

    EXPECT_TRUE(DamagedPhotos::ConfirmExport({}));
    EXPECT_TRUE(dialogs->ShownDialogs().empty()) << "nothing to ask";
    dialogs->QueueAnswer(1);
    EXPECT_FALSE(DamagedPhotos::ConfirmExport(DamagedPhotos::Find(pages)));
    dialogs->QueueAnswer(0);
    EXPECT_TRUE(DamagedPhotos::ConfirmExport(DamagedPhotos::Find(pages)));
    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].message, DamagedPhotos::kDamagedPhotosTxt);
    EXPECT_NE(shown[0].explanation.find("IMG_0015.JPG\nIMG_0015 (2).JPG\n"), std::string::npos);
    EXPECT_EQ(shown[0].buttons,
              (std::vector<std::string>{DamagedPhotos::kExportAnywayTxt, DamagedPhotos::kCancelTxt}));
}

} // namespace
