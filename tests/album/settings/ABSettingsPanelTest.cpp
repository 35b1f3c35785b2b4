// The album settings panel: values shown and stored in the print size's unit, OK writing exactly
// the panel's settings in one transaction, a failed save keeping the panel and the album as they
// were, and the designer's settings request toggling the panel.
#include "AlbumFixture.h"

#include "album/settings/ABSettingsPanel.h"
#include "core/events/EventId.h"
#include "core/events/EventManager.h"
#include "core/events/EventObject.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/GuiSession.h"
#include "platform/db/SQLiteDatabase.h"
#include "support/ScriptedDialogs.h"
#include "ui/widgets/FlatUIColorPicker.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

using namespace albumfixtures;

namespace {

class ABSettingsPanelTest : public StoredAlbumTest {
protected:
    ABSettingsPanelTest() {
        platform::EnsureGuiApplication();
        bus.AddEventListener(EventListener(
                                 EventIds::kAlbumSettingsConfirmed,
                                 [this](const std::shared_ptr<EventObject>&) {
                                     // The panel is still open when the designer hears of it.
                                     confirmedWhileOpen.push_back(panel && panel->Parent() != nullptr);
                                 },
                                 token),
                             false);
    }

    // The album of that unit and resolution, open, with its settings panel opened in a tree.
    std::shared_ptr<Album> OpenWithPanel(const std::string& units, int dpi = 300) {
        auto size = Size(12, 6, dpi);
        size->SetUnits(units);
        album = OpenAlbum(size);
        album->Save(SaveFlags::None);
        panel = ABSettingsPanel::Create(album);
        root->AddChild(panel);
        return album;
    }

    std::vector<std::string> FieldTexts() const {
        return {panel->TrimLine()->Text(), panel->MarginLine()->Text(), panel->PageBuffer()->Text(),
                panel->ImageSpacing()->Text(), panel->KeyLineWidth()->Text()};
    }

    static std::shared_ptr<platform::SQLiteDatabase> ProjectDb() {
        auto db = DatabaseManager::Instance().ProjectDb();
        EXPECT_TRUE(db && db->Connect());
        return db;
    }

    static void Type(FlatUINumberField& field, double value) { field.ValueChanged().Raise(field, value); }

    // The stored value of the album's record of that name; nothing when there is no row.
    std::optional<std::string> StoredValue(const std::string& name) const {
        const auto db = ProjectDb();
        auto rs = db->SQLSelect("SELECT Value FROM ProjectItemData WHERE ItemId = ? AND Name = ?",
                                {album->Id().GuidString(), name});
        if (!rs || rs->AfterLastRow())
            return std::nullopt;
        return rs->Field("Value")->StringValue();
    }

    EventManager bus;
    testsupport::ScopedDialogs dialogs;
    std::shared_ptr<int> token = std::make_shared<int>(0);
    std::shared_ptr<FlatUIObject> root = std::make_shared<FlatUIObject>();
    std::shared_ptr<Album> album;
    std::shared_ptr<ABSettingsPanel> panel;
    std::vector<bool> confirmedWhileOpen;
};

TEST_F(ABSettingsPanelTest, ValuesShowInThePrintSizesUnit) {
    struct Case {
        const char* units;
        int dpi;
        const char* shownUnit;
        std::vector<std::string> texts; // cut line, safe zone, buffer, spacing, stroke width
    };
    const Case cases[] = {
        {"Inches", 300, "Inches", {"0.125", "0.5", "0.5", "0.05", "0"}},
        {"MM", 300, "Millimeters", {"3.175", "12.7", "12.7", "1.27", "0"}},
        {"millimeters", 300, "Millimeters", {"3.175", "12.7", "12.7", "1.27", "0"}},
        {"PIXELS", 300, "Pixels", {"37.5", "150", "150", "15", "0"}},
        {"Points", 300, "Points", {"9", "36", "36", "3.6", "0"}},
        // A size without resolution is taken as 300 DPI.
        {"MM", 0, "Millimeters", {"3.175", "12.7", "12.7", "1.27", "0"}},
        {"Inches", 150, "Inches", {"0.125", "0.5", "1", "0.1", "0"}},
    };
    for (const auto& c : cases) {
        OpenWithPanel(c.units, c.dpi);
        EXPECT_EQ(panel->UnitsLbl()->Text(), c.shownUnit) << c.units;
        EXPECT_EQ(FieldTexts(), c.texts) << c.units << " at " << c.dpi;
        EXPECT_EQ(panel->KeyLineColor()->CurrentColor(), 0x000000u);
        EXPECT_EQ(panel->BackgroundColor()->CurrentColor(), 0xFFFFFFu);
        panel->CancelPressed();
    }
}

TEST_F(ABSettingsPanelTest, TypedValuesAreStoredInTheirOwnUnit) {
    using Field = const std::shared_ptr<FlatUINumberField>& (ABSettingsPanel::*)() const;
    struct Case {
        const char* units;
        int dpi;
        Field field;
        double typed;
        double (ProjectItem::*stored)() const;
        double expected;
    };
    using P = ABSettingsPanel;
    using I = ProjectItem;
    const Case cases[] = {
        {"MM", 300, &P::PageBuffer, 12.7, &I::PageBuffer, 150},
        {"Pixels", 300, &P::TrimLine, 37.5, &I::TrimLine, 0.125},
        {"MM", 0, &P::PageBuffer, 12.7, &I::PageBuffer, 150},
        {"Inches", 300, &P::ImageSpacing, 0.1, &I::ImageSpacing, 30},
        {"MM", 300, &P::MarginLine, 25.4, &I::MarginLine, 1},
        {"Points", 300, &P::TrimLine, 72, &I::TrimLine, 1},
        {"Points", 300, &P::PageBuffer, 36, &I::PageBuffer, 150},
        {"Inches", 300, &P::KeyLineWidth, 0.5, &I::KeyLineWidth, 0.0005},
    };
    for (const auto& c : cases) {
        OpenWithPanel(c.units, c.dpi);
        Type(*((*panel).*c.field)(), c.typed);
        panel->OkPressed();
        EXPECT_NEAR(((*album).*c.stored)(), c.expected, 1e-9) << c.units << " typed " << c.typed;
    }
}

TEST_F(ABSettingsPanelTest, AnUnknownUnitLeavesTheLengthsAlone) {
    OpenWithPanel("Furlongs");
    EXPECT_EQ(panel->UnitsLbl()->Text(), "");
    EXPECT_EQ(panel->TrimLine()->Text(), "");
    Type(*panel->TrimLine(), 5);
    Type(*panel->KeyLineWidth(), 2);
    panel->OkPressed();
    EXPECT_DOUBLE_EQ(album->TrimLine(), 0.125);
    EXPECT_DOUBLE_EQ(album->KeyLineWidth(), 0.002);
}

TEST_F(ABSettingsPanelTest, StoredSettingsAreShownAsTheLayoutReadsThem) {
    auto size = Size(12, 6, 200);
    album = OpenAlbum(size);
    album->SetPageBuffer(99);
    album->SetKeyLineWidth(0.0005);
    album->SetBackgroundColor(Color(0x123456));
    panel = ABSettingsPanel::Create(album);
    root->AddChild(panel);
    panel->ApplyUnits();
    EXPECT_EQ(panel->PageBuffer()->Text(), "0.495");   // 99 pixels at 200 DPI
    EXPECT_EQ(panel->ImageSpacing()->Text(), "0.075"); // the layout's 15 pixels, not DPI × 0.05
    EXPECT_EQ(panel->KeyLineWidth()->Text(), "0.5");
    EXPECT_EQ(panel->BackgroundColor()->CurrentColor(), 0x123456u);
}

TEST_F(ABSettingsPanelTest, OkSavesThePanelsOwnSettingsAndTellsTheDesigner) {
    OpenWithPanel("Inches");
    album->SetItemData("Unrelated", Variant(std::string("unsaved edit")));
    Type(*panel->TrimLine(), 0.25);
    panel->BackgroundColor()->ColorChosen().Raise(*panel->BackgroundColor(), 0x00FF00);

    panel->OkPressed();

    EXPECT_EQ(confirmedWhileOpen, std::vector<bool>{true});
    EXPECT_EQ(panel->Parent(), nullptr);
    for (const char* key : {"TrimLine", "MarginLine", "PageBuffer", "ImageSpacing", "KeyLineColor",
                            "KeyLineWidth", "BackgroundColor"})
        EXPECT_TRUE(StoredValue(key)) << key;
    EXPECT_FALSE(StoredValue("Unrelated"));
    const auto loaded = Reloaded(*album);
    EXPECT_DOUBLE_EQ(loaded->TrimLine(), 0.25);
    EXPECT_DOUBLE_EQ(loaded->PageBuffer(), 150);
    EXPECT_EQ(loaded->BackgroundColor(), Color(0x00FF00));
}

TEST_F(ABSettingsPanelTest, CancelWritesNothing) {
    OpenWithPanel("Inches");
    Type(*panel->TrimLine(), 0.25);
    panel->CancelPressed();
    EXPECT_TRUE(confirmedWhileOpen.empty());
    EXPECT_EQ(panel->Parent(), nullptr);
    EXPECT_FALSE(StoredValue("TrimLine"));
    EXPECT_TRUE(album->GetItemData("TrimLine", Variant()).IsNil());
}

TEST_F(ABSettingsPanelTest, AFailedSaveKeepsThePanelAndTheAlbumAsTheyWere) {
    OpenWithPanel("Inches");
    album->SetTrimLine(0.2);
    album->Save(SaveFlags::None);
    // The stored cut line can be updated, but no new setting can be added.
    ASSERT_TRUE(ProjectDb()->SQLExecute("CREATE TRIGGER NoNewSettings BEFORE INSERT ON ProjectItemData BEGIN "
                                        "SELECT RAISE(ABORT, 'disk full'); END"));
    const auto recordsBefore = album->ItemData.size();
    Type(*panel->TrimLine(), 0.3);

    panel->OkPressed();

    EXPECT_NE(panel->Parent(), nullptr);
    EXPECT_TRUE(confirmedWhileOpen.empty());
    ASSERT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs->ShownDialogs()[0].message, ABSettingsPanel::kUnableToSaveTxt);
    EXPECT_NE(dialogs->ShownDialogs()[0].explanation.find("disk full"), std::string::npos);
    // One transaction: the update made before the failing insert was rolled back.
    EXPECT_EQ(StoredValue("TrimLine"), std::optional<std::string>("0.2"));
    EXPECT_DOUBLE_EQ(album->TrimLine(), 0.2);
    EXPECT_EQ(album->ItemData.size(), recordsBefore);

    // The edits are still there to save once the database takes them.
    ASSERT_TRUE(ProjectDb()->SQLExecute("DROP TRIGGER NoNewSettings"));
    panel->OkPressed();
    EXPECT_EQ(confirmedWhileOpen, std::vector<bool>{true});
    EXPECT_DOUBLE_EQ(Reloaded(*album)->TrimLine(), 0.3);
}

TEST_F(ABSettingsPanelTest, ThePanelIsAtLeast250WideWithItsValueColumnAfterTheCaptions) {
    OpenWithPanel("Inches");
    const int offset = panel->CalculateControlOffset();
    EXPECT_GE(offset, ABSettingsPanel::kMinimumControlOffset);
    EXPECT_EQ(panel->Width(), offset + 82);
    EXPECT_EQ(panel->TrimLine()->Left(), offset);
    EXPECT_EQ(panel->KeyLineWidth()->Left(), offset + 34);
    EXPECT_EQ(panel->BackgroundColor()->Left(), offset + 45);
}

} // namespace
