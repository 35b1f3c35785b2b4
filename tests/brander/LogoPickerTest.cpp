// The logo picker: its grid (at least one column however narrow the layer, flowed again when it
// is resized), a logo imported from a photographer's file (brought down to 1500 pixels on its
// longer side, with transparency, stored so that it stands first next time), a file that holds
// no picture reported and changing nothing, and stored logos whose picture cannot be read left
// out of the grid.
#include "BranderFixture.h"

#include "looks/logos/IBLogoOverlay.h"
#include "persistence/engine/DirectSql.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/SpecialFolders.h"
#include "support/FreshAppDatabase.h"
#include "support/media/JpegFiles.h"

#include <filesystem>

namespace logo_picker_test {

using namespace branderfixtures;

class LogoPickerTest : public BranderTest {
protected:
    LogoPickerTest() { look->SetLogo(platform::Picture::Create(300, 100)); }

    // A logo with a picture of that size, stored as last used that many days after a day in 2023.
    static void StoreLogo(int width, int height, int day) {
        BranderLogo logo(PersistenceManager::Instance());
        logo.Pic = platform::Picture::Create(width, height, 32);
        logo.LastUsed = Date::FromUnixSeconds(1'700'000'000 + day * 86'400);
        logo.Save(SaveFlags::None);
    }
    // The picker over the look, opened in a view of that width.
    std::shared_ptr<IBLogoOverlay> Open(int width) {
        parent->Reposition({0, 0, width, 700});
        auto overlay = std::make_shared<IBLogoOverlay>(look, SettingsManager::Instance());
        parent->AddChild(overlay);
        return overlay;
    }
    // The user picks that file in the open dialog and clicks the add box.
    void Import(IBLogoOverlay& overlay, const std::filesystem::path& file) {
        dialogs->QueueFile(file.string());
        const auto& add = overlay.LogoBoxes().front();
        ASSERT_TRUE(add->Blank());
        add->MouseDown({add->Width() / 2, add->Height() / 2});
    }
    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        const auto path = home.Root() / name;
        testsupport::WriteFile(path, bytes);
        return path;
    }
    // A JPEG as a camera writes it, of that size, in a gradient (not a plain colour).
    static std::string CameraJpeg(int width, int height) {
        testsupport::FixtureJpeg photo;
        photo.width = width;
        photo.height = height;
        photo.pixel = [width](int x, int y) {
            return static_cast<std::uint32_t>(((x * 255 / width) << 16) | ((y % 256) << 8) | 0x40);
        };
        photo.quality = 85;
        return testsupport::MakeFixtureJpeg(photo);
    }

    testsupport::FreshAppDatabase database;
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::shared_ptr<BranderLook> look = std::make_shared<BranderLook>(PersistenceManager::Instance());
};

TEST_F(LogoPickerTest, TheGridKeepsOneColumnHoweverNarrowAndFlowsAgainWhenResized) {
    for (int i = 0; i < 6; ++i)
        StoreLogo(200 + i, 100, i);
    const auto overlay = Open(1000);
    const auto& boxes = overlay->LogoBoxes();
    ASSERT_EQ(boxes.size(), 7u) << "the add box and the six stored logos";
    EXPECT_TRUE(boxes[0]->Blank());
    EXPECT_EQ(boxes[1]->Pic()->Width(), 205) << "the most recently used first";

    struct Case {
        int width;
        int columns;
        int cell;
    };
    // Available is the width less 120; a column needs 150 pixels, but one always stands.
    for (const auto& c : {Case{1000, 5, 176}, Case{1120, 6, 166}, Case{400, 1, 280}, Case{269, 1, 149},
                          Case{200, 1, 80}, Case{60, 1, 51}}) {
        parent->Reposition({0, 0, c.width, 700});
        ASSERT_EQ(overlay->Width(), c.width) << "the layer stretches with the view";
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const int index = static_cast<int>(i);
            EXPECT_EQ(boxes[i]->Bounds(),
                      (platform::Rect{50 + (index % c.columns) * c.cell, 50 + (index / c.columns) * c.cell,
                                      c.cell - 50, c.cell - 50}))
                << c.width << " wide, box " << i;
        }
    }
}

TEST_F(LogoPickerTest, AnImportedLogoIsAtMost1500PixelsLongWithTransparencyAndStandsFirstNextTime) {
    struct Case {
        int width, height;
        int storedWidth, storedHeight;
    };
    for (const auto& c :
         {Case{8000, 6000, 1500, 1125}, Case{1000, 3000, 500, 1500}, Case{400, 300, 400, 300}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        look->LogoOpacity = 0;
        look->ShowLogo = false;
        look->PersonalLogo = false;
        ASSERT_TRUE(DirectSql::RunOnDatabase(
            PersistenceManager::Instance(), false, "test", "",
            [](platform::SQLiteDatabase& db) { db.SQLExecute("DELETE FROM Logo"); }));
        StoreLogo(640, 480, 0);
        const auto file = Write("logo-" + std::to_string(c.width) + ".jpg", CameraJpeg(c.width, c.height));
        const auto overlay = Open(1000);
        ASSERT_EQ(overlay->LogoBoxes().size(), 2u);
        Import(*overlay, file);
        EXPECT_TRUE(overlay->Closed()) << "a choice closes the picker";
        ASSERT_TRUE(look->Logo());
        EXPECT_EQ(look->Logo()->Width(), c.storedWidth);
        EXPECT_EQ(look->Logo()->Height(), c.storedHeight);
        EXPECT_TRUE(look->ShowLogo);
        EXPECT_TRUE(look->PersonalLogo);
        EXPECT_DOUBLE_EQ(look->LogoOpacity, 1.0) << "an invisible logo is made visible";

        const auto again = Open(1000);
        ASSERT_EQ(again->LogoBoxes().size(), 3u);
        const auto& stored = again->LogoBoxes()[1]->Pic();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->Width(), c.storedWidth) << "stored as imported, right after the add box";
        EXPECT_EQ(stored->Height(), c.storedHeight);
        EXPECT_EQ(again->LogoBoxes()[2]->Pic()->Width(), 640) << "the older logo after it";
        const auto logos = SettingsManager::Instance().GetLogos();
        ASSERT_EQ(logos.size(), 2u);
        ASSERT_TRUE(logos.front()->Pic);
        EXPECT_TRUE(logos.front()->Pic->HasAlphaChannel()) << "a JPEG logo is stored with transparency";
        again->Close();
    }
}

// The logo's open dialog starts in the Pictures folder, then in the folder the last logo came
// from, whatever folder another dialog of the program was left in.
TEST_F(LogoPickerTest, TheOpenDialogStartsInThePicturesThenWhereTheLastLogoCameFrom) {
    const auto pictures = platform::SpecialFolders::Pictures();
    ASSERT_TRUE(pictures);
    std::filesystem::create_directories(pictures->NativePath());
    const auto logos = home.Root() / "Studio logos";
    std::filesystem::create_directories(logos);
    const auto file = logos / "mark.jpg";
    testsupport::WriteFile(file, CameraJpeg(400, 300));
    Import(*Open(1000), file);
    Import(*Open(1000), file);
    std::vector<std::string> starts;
    for (const auto& shown : dialogs->ShownDialogs())
        if (shown.message == IBLogoBox::kChooseLogo)
            starts.push_back(shown.explanation);
    EXPECT_EQ(starts, (std::vector<std::string>{pictures->NativePathText(), logos.string()}));
}

TEST_F(LogoPickerTest, AFileThatHoldsNoPictureIsReportedAndChangesNothing) {
    const auto jpeg = CameraJpeg(800, 600);
    const auto parts = testsupport::JpegParts(jpeg);
    ASSERT_FALSE(parts.empty());
    ASSERT_EQ(parts.back().marker, 0xDA);
    const auto headers = jpeg.substr(0, jpeg.size() - parts.back().bytes.size());
    const auto before = look->Logo();
    const auto overlay = Open(1000);
    struct Case {
        const char* name;
        std::string bytes;
    };
    for (const auto& c :
         {Case{"cut-before-its-pixels.jpg", headers}, Case{"cut-in-its-header.jpg", jpeg.substr(0, 120)},
          Case{"notes.png", "These are not the pixels of a logo.\n"}, Case{"empty.jpg", ""}}) {
        SCOPED_TRACE(c.name);
        const int logged = LinesContaining("Unable to open the logo");
        const auto shown = dialogs->ShownDialogs().size();
        Import(*overlay, Write(c.name, c.bytes));
        EXPECT_EQ(LinesContaining("Unable to open the logo"), logged + 1);
        const auto messages = dialogs->ShownDialogs();
        ASSERT_EQ(messages.size(), shown + 2) << "the open dialog, then the report";
        EXPECT_EQ(messages.back().message, IBLogoBox::kUnreadableLogo);
        EXPECT_EQ(messages.back().explanation, IBLogoBox::kUnreadableLogoExplanation);
        EXPECT_FALSE(overlay->Closed()) << "the picker stays open for another file";
        EXPECT_TRUE(overlay->LogoBoxes().front()->Blank());
        EXPECT_FALSE(overlay->LogoBoxes().front()->Logo());
        EXPECT_EQ(look->Logo(), before);
        EXPECT_FALSE(look->PersonalLogo);
    }
    // A cancelled dialog says nothing.
    const auto shown = dialogs->ShownDialogs().size();
    dialogs->QueueFile(std::nullopt);
    const auto& add = overlay->LogoBoxes().front();
    add->MouseDown({10, 10});
    EXPECT_EQ(dialogs->ShownDialogs().size(), shown + 1);
    EXPECT_FALSE(overlay->Closed());
    EXPECT_TRUE(SettingsManager::Instance().GetLogos().empty()) << "nothing was stored";
}

TEST_F(LogoPickerTest, StoredLogosWhosePictureCannotBeReadAreLeftOut) {
    StoreLogo(400, 200, 0);
    const auto jpeg = CameraJpeg(200, 100);
    ASSERT_TRUE(DirectSql::RunOnDatabase(
        PersistenceManager::Instance(), false, "test", "", [&](platform::SQLiteDatabase& db) {
            db.SQLExecute("INSERT INTO Logo (Id, LastUsed) VALUES (?, '2030-01-01 00:00:00')",
                          {Guid().GuidString()});
            db.SQLExecute("INSERT INTO Logo (Id, LastUsed, Pic) VALUES (?, '2030-01-02 00:00:00', ?)",
                          {Guid().GuidString(), platform::SqlBlob(jpeg.begin(), jpeg.begin() + 150)});
        }));
    ASSERT_EQ(SettingsManager::Instance().GetLogos().size(), 3u);
    const int logged = LinesContaining("A stored logo without a readable picture is left out");
    const auto overlay = Open(1000);
    const auto& boxes = overlay->LogoBoxes();
    ASSERT_EQ(boxes.size(), 2u) << "the add box and the one readable logo";
    EXPECT_TRUE(boxes[0]->Blank());
    EXPECT_FALSE(boxes[1]->Blank());
    EXPECT_EQ(boxes[1]->Pic()->Width(), 400);
    EXPECT_EQ(LinesContaining("A stored logo without a readable picture is left out"), logged + 2);
}

} // namespace logo_picker_test
