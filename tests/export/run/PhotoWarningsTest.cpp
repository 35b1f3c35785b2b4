// The damaged photographs an export would write: found on its pages, each once, and the
// photographer asked whether to write them all the same.
#include "export/run/PhotoWarnings.h"

#include "model/project/Image.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/GuiSession.h"
#include "support/PagesShowing.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

using testsupport::PageShowing;

std::shared_ptr<Image> Photo(const std::string& name, bool damaged) {
    auto image =
        std::make_shared<Image>(PersistenceManager::Instance(), nullptr, name, "/photos/card1", std::nullopt);
    image->SetOriginalSize(3000, 2000);
    if (damaged)
        image->SetDamage("Premature end of JPEG file");
    return image;
}

std::vector<std::string> DamagedNames(const PhotoWarnings& warnings) {
    std::vector<std::string> names;
    for (const auto& photo : warnings.Damaged())
        names.push_back(photo.FileName);
    return names;
}

TEST(PhotoWarnings, DamagedPhotosAreListedOnceAndWrittenOnlyWhenThePhotographerSaysSo) {
    platform::EnsureGuiApplication();
    testsupport::ScopedDialogs dialogs;
    const auto broken = Photo("IMG_0015.JPG", true);
    const auto sound = Photo("IMG_0016.JPG", false);
    const auto other = Photo("IMG_0015 (2).JPG", true);
    const auto pages = std::vector{PageShowing({sound, broken}), PageShowing({broken}), PageShowing({other})};
    PhotoWarnings warnings;
    warnings.AddDamagedIn(pages);
    EXPECT_EQ(DamagedNames(warnings), (std::vector<std::string>{"IMG_0015.JPG", "IMG_0015 (2).JPG"}));
    PhotoWarnings none;
    none.AddDamagedIn({PageShowing({sound}), nullptr});
    EXPECT_TRUE(none.Empty());

    EXPECT_TRUE(none.Confirm());
    EXPECT_TRUE(dialogs->ShownDialogs().empty()) << "nothing to ask";
    dialogs->QueueAnswer(1);
    EXPECT_FALSE(warnings.Confirm());
    dialogs->QueueAnswer(0);
    EXPECT_TRUE(warnings.Confirm());
    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].message, PhotoWarnings::kDamagedPhotosTxt);
    EXPECT_NE(shown[0].explanation.find("IMG_0015.JPG\nIMG_0015 (2).JPG\n"), std::string::npos);
    EXPECT_EQ(shown[0].buttons,
              (std::vector<std::string>{PhotoWarnings::kExportAnywayTxt, PhotoWarnings::kCancelTxt}));
}

} // namespace
