#include "PageFixtures.h"
#include "model/page/CanvasText.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/db/SQLiteDatabase.h"
#include "support/StorageWiring.h"

#include <gtest/gtest.h>

using namespace pagefixtures;

namespace {

constexpr const char* kKey = "page-storage-test-key";

constexpr const char* kSchema = R"(
CREATE TABLE Page (Id VARCHAR(36) PRIMARY KEY, ProjectItem VARCHAR(36), Thumb BINARY, Width INTEGER,
    Height INTEGER, PageIndex INTEGER, PageType INTEGER, BackgroundColor TEXT, LookId VARCHAR(36),
    GalleryFrameId VARCHAR(36));
CREATE TABLE DropZone (Id VARCHAR(36) PRIMARY KEY, PageId VARCHAR(36), HeightPercent DOUBLE,
    WidthPercent DOUBLE, TopPercent DOUBLE, LeftPercent DOUBLE, ItemIndex INTEGER, ImageAspectRatio INTEGER,
    Fill BOOLEAN, RecolorType INT, SnapLeft INTEGER, SnapRight INTEGER, SnapTop INTEGER, SnapBottom INTEGER,
    Background INTEGER DEFAULT 0, ImageAlignment INTEGER DEFAULT 0, DynamicLineCount BOOLEAN,
    LineCount INTEGER, LineStyle INTEGER, ImageSpacing DOUBLE, KeylineColor TEXT, KeylineThickness DOUBLE,
    DropShadowColor TEXT, DropShadowDistance DOUBLE, DropShadowAmount DOUBLE, DropShadowDirection DOUBLE,
    Opacity DOUBLE, RowSize TEXT, BackgroundColor TEXT, DropShadowBlur DOUBLE, OuterBufferHorizontal DOUBLE,
    OuterBufferVertical DOUBLE, MainImage INTEGER DEFAULT 0, Contrast DOUBLE DEFAULT 0);
CREATE TABLE ImageFrame (Id VARCHAR(36) PRIMARY KEY, DropzoneId VARCHAR(36), ImageId VARCHAR(36),
    CenterX DOUBLE, CenterY DOUBLE, Scale DOUBLE, FrameIndex INTEGER, Opacity DOUBLE, Tilt DOUBLE,
    FlipHorizontal BOOLEAN, RecolorType INT, LastAspectRatio DOUBLE, AspectRatioSetting INTEGER DEFAULT 5,
    Contrast DOUBLE DEFAULT 0);
CREATE TABLE CanvasText (Id varchar(36) PRIMARY KEY NOT NULL UNIQUE, PageId varchar(36) NOT NULL,
    ItemIndex INTEGER NOT NULL, Bold BOOLEAN, Italic BOOLEAN, Rotation DOUBLE, Text TEXT, TextColor BINARY,
    TextFont TEXT, WidthPercent DOUBLE, X DOUBLE, Y DOUBLE, HeightPercent DOUBLE DEFAULT 0,
    TextSizeRatio DOUBLE DEFAULT 0);
)";

class PageStorageTest : public ModelTest {
protected:
    PageStorageTest() {
        const auto file = home.Root() / "Project.osp";
        platform::SQLiteDatabase db(testsupport::Connections(), file, kKey);
        EXPECT_TRUE(db.CreateDatabaseFile()) << db.ErrorMessage();
        EXPECT_TRUE(db.SQLExecute(kSchema)) << db.ErrorMessage();
        db.Close();
        auto access = std::make_shared<FileDatabaseAccess>(
            PersistenceManager::Instance(), testsupport::Connections(), home.Root() / "app.db", kKey);
        access->SetProjectDatabase(file, kKey);
        PersistenceManager::Instance().UseAccess(access);
        RegisterPageModelClasses();
    }
    ~PageStorageTest() override {
        PersistenceManager::Instance().UseAccess(nullptr);
        testsupport::Connections()->CloseAllDatabaseConnections();
    }

    std::shared_ptr<CanvasContent> Reload(const CanvasContent& page) {
        auto loaded = std::make_shared<CanvasContent>(PersistenceManager::Instance(), page.Id());
        loaded->Load(false, nullptr);
        return loaded;
    }
};

TEST_F(PageStorageTest, PageWithZonesFramesAndTextComesBackInChildOrder) {
    auto page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    page->SetWidth(3000);
    page->SetHeight(2400);
    page->SetPageType("AlbumDouble");
    page->SetLookId(Guid());
    page->SetBackgroundColor(Color(0x00102030), {});

    const auto first = DropZone::Create(page->Engine(), 0.1, 0.2, 0.3, 0.4, page->Id());
    first->SetLeftSnap(GlobalDefs::EnumGuideType::CutLeft, {});
    first->SetImageAlignment(GlobalDefs::EnumImageAlignment::Right, {});
    const auto a = MakeImage(300, 200);
    const auto b = MakeImage(200, 300);
    first->AddImage(a, {});
    first->AddImage(b, {});
    first->ImageFrames()[1]->SetTilt(7.5, {});
    first->ImageFrames()[1]->SetFlipHorizontally(true, {});
    first->ImageFrames()[1]->SetAspectRatioSetting(3, {});
    auto text = std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id());
    text->SetText("Caption\nsecond line", {});
    text->SetTextColor(Color(0x40112233), {});
    text->SetTextSizeRatio(0.026, {});
    text->SetCentre(0.25, text->Y(), {});
    const auto second = DropZone::Create(page->Engine(), 0.5, 0.5, 0.5, 0.5, page->Id());
    second->AddImage(a, {});
    page->SetChildren({first, text, second}, {});
    page->Save(SaveFlags::None);

    const auto loaded = Reload(*page);
    ASSERT_EQ(loaded->Children().size(), 3u);
    const auto zone1 = std::dynamic_pointer_cast<DropZone>(loaded->Children()[0]);
    const auto text1 = std::dynamic_pointer_cast<CanvasText>(loaded->Children()[1]);
    const auto zone2 = std::dynamic_pointer_cast<DropZone>(loaded->Children()[2]);
    ASSERT_TRUE(zone1 && text1 && zone2);
    EXPECT_EQ(zone1->Id(), first->Id());
    EXPECT_EQ(zone2->Id(), second->Id());
    EXPECT_EQ(loaded->Width(), 3000);
    EXPECT_EQ(loaded->PageType(), "AlbumDouble");
    EXPECT_EQ(loaded->LookId(), page->LookId());
    EXPECT_EQ(loaded->GetBackgroundColor(), Color(0x00102030));

    EXPECT_DOUBLE_EQ(zone1->LeftPercent(), 0.1);
    EXPECT_EQ(zone1->LeftSnap(), GlobalDefs::EnumGuideType::CutLeft);
    EXPECT_EQ(zone1->ImageAlignment(), GlobalDefs::EnumImageAlignment::Right);
    ASSERT_EQ(zone1->ImageFrames().size(), 2u);
    EXPECT_EQ(zone1->ImageFrames()[0]->ImageId(), a->Id());
    EXPECT_EQ(zone1->ImageFrames()[1]->ImageId(), b->Id());
    EXPECT_EQ(zone1->ImageFrames()[1]->Index(), 1);
    EXPECT_EQ(zone1->ImageFrames()[1]->Tilt(), 7.5);
    EXPECT_TRUE(zone1->ImageFrames()[1]->FlipHorizontally());
    EXPECT_EQ(zone1->ImageFrames()[1]->StoredAspectRatioSetting(), 3);
    EXPECT_EQ(zone1->ImageFrames()[0]->GetImage(), a);

    EXPECT_EQ(text1->Text(), "Caption\nsecond line");
    EXPECT_EQ(text1->TextColor(), Color(0x40112233));
    EXPECT_EQ(text1->TextSizeRatio(), 0.026);
    EXPECT_EQ(text1->X(), 0.25);
    EXPECT_EQ(text1->Index(), 1);
}

TEST_F(PageStorageTest, ReorderedAndRemovedChildrenAreStoredAtTheNextSave) {
    auto page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    const auto zone = DropZone::Create(page->Engine(), 0, 0, 1, 1, page->Id());
    zone->AddImage(MakeImage(10, 10), {});
    zone->AddImage(MakeImage(20, 10), {});
    const auto text = std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id());
    const auto other = DropZone::Create(page->Engine(), 0, 0, 0.5, 0.5, page->Id());
    page->SetChildren({zone, text, other}, {});
    page->Save(SaveFlags::None);

    page->OrderChild(text, 1, {});
    page->RemoveBackgroundImage(zone, {});
    auto frames = zone->ImageFrames();
    std::swap(frames[0], frames[1]);
    zone->SetImageFrames(std::move(frames), {});
    page->AddChild(zone, {});
    page->Save(SaveFlags::None);

    const auto loaded = Reload(*page);
    ASSERT_EQ(loaded->Children().size(), 3u);
    EXPECT_EQ(std::dynamic_pointer_cast<PersistentObject>(loaded->Children()[0])->Id(), other->Id());
    EXPECT_EQ(std::dynamic_pointer_cast<PersistentObject>(loaded->Children()[1])->Id(), text->Id());
    const auto reloadedZone = std::dynamic_pointer_cast<DropZone>(loaded->Children()[2]);
    ASSERT_NE(reloadedZone, nullptr);
    EXPECT_EQ(reloadedZone->ImageFrames()[0]->Id(), zone->ImageFrames()[0]->Id())
        << "frames keep their new order";

    page->SetChildren({text}, {});
    page->Save(SaveFlags::None);
    EXPECT_EQ(Reload(*page)->Children().size(), 1u);
}

TEST_F(PageStorageTest, EveryStoredSettingOfAZoneComesBack) {
    auto page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    const auto zone = DropZone::Create(page->Engine(), 0, 0, 1, 1, page->Id());
    zone->SetLineCount(3, {});
    zone->SetLineStyle(GlobalDefs::EnumLineStyles::Columns, {});
    zone->SetDynamicLineCount(false, {});
    zone->SetRowSizes({3, 2}, {});
    zone->SetRowSizeLocked({true, false}, {});
    zone->SetMainImage(true, {});
    zone->SetImageBuffer(0.02, {});
    zone->SetOuterBufferHorizontal(0.03, {});
    zone->SetOuterBufferVertical(0.04, {});
    zone->SetBackgroundColor(Color(0x10203040), {});
    zone->SetKeylineColor(Color(0x00FF0000), {});
    zone->SetKeylineThickness(0.005, {});
    zone->SetDropShadowAmount(0.6, {});
    zone->SetDropShadowBlur(0.02, {});
    zone->SetDropShadowColor(Color(0x00404040), {});
    zone->SetDropShadowDirection(0.75, {});
    zone->SetDropShadowDistance(0.015, {});
    zone->SetContrast(25, {});
    zone->SetOpacity(0.8, {});
    page->SetChildren({zone}, {});
    page->Save(SaveFlags::None);

    const auto loaded = std::dynamic_pointer_cast<DropZone>(Reload(*page)->Children().at(0));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->LineCount(), 3);
    EXPECT_EQ(loaded->LineStyle(), GlobalDefs::EnumLineStyles::Columns);
    EXPECT_FALSE(loaded->DynamicLineCount());
    EXPECT_EQ(loaded->RowSizeString(), "3-T,2-F");
    EXPECT_TRUE(loaded->MainImage());
    EXPECT_EQ(loaded->ImageBuffer(), 0.02);
    EXPECT_EQ(loaded->OuterBufferHorizontal(), 0.03);
    EXPECT_EQ(loaded->OuterBufferVertical(), 0.04);
    EXPECT_EQ(loaded->BackgroundColor(), Color(0x10203040));
    EXPECT_EQ(loaded->KeylineColor(), Color(0x00FF0000));
    EXPECT_EQ(loaded->KeylineThickness(), 0.005);
    EXPECT_EQ(loaded->DropShadowAmount(), 0.6);
    EXPECT_EQ(loaded->DropShadowBlur(), 0.02);
    EXPECT_EQ(loaded->DropShadowColor(), Color(0x00404040));
    EXPECT_EQ(loaded->DropShadowDirection(), 0.75);
    EXPECT_EQ(loaded->DropShadowDistance(), 0.015);
    EXPECT_EQ(loaded->Contrast(), 25);
    EXPECT_EQ(loaded->Opacity(), 0.8);

    // A new zone's values come back as a new zone's.
    const auto following = DropZone::Create(page->Engine(), 0, 0, 1, 1, page->Id());
    page->SetChildren({following}, {});
    page->Save(SaveFlags::None);
    const auto reloaded = std::dynamic_pointer_cast<DropZone>(Reload(*page)->Children().at(0));
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->BackgroundColor(), Color(0xFFFFFFFF));
    EXPECT_EQ(reloaded->TempImageBuffer(), -1);
}

} // namespace
