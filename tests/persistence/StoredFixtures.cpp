#include "StoredFixtures.h"

#include "persistence/engine/PendingWrites.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/StorageWiring.h"

#include <gtest/gtest.h>

using namespace Introspection;

namespace fixtures {

AttributeList Column(const char* name) {
    return {{"persist", "True"}, {"column", name}};
}

const TypeInfo& StoredKeyword::ClassInfo() {
    static const TypeInfo info("Keyword", &PersistentObject::ClassInfo(), {{"table", "Keywords"}},
                               {Property("Name", &StoredKeyword::mName, Column("Name")),
                                Property("Editable", &StoredKeyword::mEditable, Column("Editable")),
                                Property("Description", &StoredKeyword::mDescription, Column("Description"))},
                               Factory<StoredKeyword>());
    return info;
}

const TypeInfo& Sample::ClassInfo() {
    static const TypeInfo info(
        "Sample", &PersistentObject::ClassInfo(), {{"Table", "Samples"}},
        {Property("Flag", &Sample::mFlag, Column("Flag")),
         Property("Count", &Sample::mCount, Column("Count")), Property("Big", &Sample::mBig, Column("Big")),
         Property("Ratio", &Sample::mRatio, Column("Ratio")),
         Property("Price", &Sample::mPrice, Column("Price")),
         Property("Tint", &Sample::mTint, Column("Tint")),
         Property("Label", &Sample::mLabel, {{"Persist", "true"}, {"COLUMN", "Label"}}),
         Property("Owner", &Sample::mOwner, Column("OwnerId")),
         Property("When", &Sample::mWhen, Column("WhenAt")),
         Property("Photo", &Sample::mPhoto, Column("Photo")),
         Property("mProxy", &Sample::mProxy, {{"persist", "True"}, {"column", "Proxy"}, {"lazy", "True"}}),
         Property("Extra", &Sample::mExtra, Column("Extra")),
         EnumProperty("ColumnKind", &Sample::mColumnKind, "GlobalDefs.EnumSqlDataType", Column("ColumnKind")),
         EnumProperty("Shade", &Sample::mShade, "Fixtures.Shade", Column("Shade")),
         Property("Sealed", &Sample::mSealed,
                  {{"persist", "True"}, {"column", "Sealed"}, {"neverUpdate", "True"}}),
         Property("Scratch", &Sample::mScratch, {{"persist", "True"}})},
        Factory<Sample>());
    return info;
}

const TypeInfo& Frame::ClassInfo() {
    static const TypeInfo info(
        "Frame", &PersistentObject::ClassInfo(), {{"table", "Frame"}},
        {Property("ZoneId", &Frame::mZoneId,
                  {{"persist", "True"}, {"column", "ZoneId"}, {"parentId", "True"}}),
         Property("Index", &Frame::mIndex,
                  {{"persist", "True"}, {"column", "FrameIndex"}, {"sortIndex", "True"}}),
         Property("Caption", &Frame::mCaption, Column("Caption"))},
        Factory<Frame>());
    return info;
}

const TypeInfo& Zone::ClassInfo() {
    static const TypeInfo info(
        "Zone", &PersistentObject::ClassInfo(), {{"table", "Zone"}},
        {Property("Name", &Zone::mName, Column("Name")),
         Property("Frames", &Zone::mFrames,
                  {{"childTable", "Frame"}, {"parentIdColumn", "ZoneId"}, {"sortColumn", "FrameIndex"}}),
         Property("Cover", &Zone::mCover, {{"childTable", "Frame"}, {"parentIdColumn", "ZoneId"}})},
        Factory<Zone>());
    return info;
}

const TypeInfo& FancyZone::ClassInfo() {
    static const TypeInfo info(
        "FancyZone", &Zone::ClassInfo(), {{"table", "Zone"}},
        {Property("Badges", &FancyZone::mBadges, {{"childTable", "Frame"}, {"parentIdColumn", "ZoneId"}})},
        Factory<FancyZone>());
    return info;
}

const TypeInfo& Fixed::ClassInfo() {
    static const TypeInfo info("Fixed", &PersistentObject::ClassInfo(), {{"table", "Fixed"}},
                               {Property("Name", &Fixed::mName, Column("Name"))});
    return info;
}

std::shared_ptr<platform::Picture> MakePicture(bool alpha) {
    auto picture = alpha ? platform::Picture::Create(8, 6) : platform::Picture::Create(8, 6, 32);
    for (int y = 0; y < picture->Height(); ++y)
        for (int x = 0; x < picture->Width(); ++x)
            picture->SetPixel(x, y, alpha ? 0x40FF8000u : 0x00FF8000u);
    return picture;
}

TestDatabase::TestDatabase() : mFile(mHome.Root() / "app.db") {
    PersistenceManager::Instance().Kept().Reset();
    platform::SQLiteDatabase db(testsupport::Connections(), mFile, kAppKey);
    EXPECT_TRUE(db.CreateDatabaseFile()) << db.ErrorMessage();
    EXPECT_TRUE(db.SQLExecute(R"(
        CREATE TABLE Keywords (Id TEXT PRIMARY KEY, Name TEXT, Description TEXT, Editable INTEGER);
        CREATE TABLE Samples (Id TEXT PRIMARY KEY, Flag INTEGER, Count INTEGER, Big INTEGER, Ratio REAL,
            Price REAL, Tint TEXT, Label TEXT, OwnerId TEXT, WhenAt TEXT, Photo BLOB, Proxy BLOB, Extra BLOB,
            ColumnKind INTEGER, Shade INTEGER, Sealed TEXT);
        CREATE TABLE Frame (Id TEXT PRIMARY KEY, ZoneId TEXT, FrameIndex INTEGER, Caption TEXT);
    )")) << db.ErrorMessage();
    db.Close();
    mAccess = std::make_shared<FileDatabaseAccess>(PersistenceManager::Instance(), testsupport::Connections(),
                                                   mFile, kAppKey);
    PersistenceManager::Instance().UseAccess(mAccess);
}

TestDatabase::~TestDatabase() {
    PersistenceManager::Instance().Kept().Reset();
    PersistenceManager::Instance().UseAccess(nullptr);
    testsupport::Connections()->CloseAllDatabaseConnections();
}

std::shared_ptr<platform::SQLiteDatabase> TestDatabase::Open() const {
    auto db = std::make_shared<platform::SQLiteDatabase>(testsupport::Connections(), mFile, kAppKey);
    EXPECT_TRUE(db->Connect()) << db->ErrorMessage();
    return db;
}

int TestDatabase::Count(const std::string& table) const {
    auto db = Open();
    auto rs = db->SQLSelect("SELECT count(*) AS n FROM " + platform::QuoteSqlIdentifier(table));
    return rs ? rs->Field("n")->IntegerValue() : -1;
}

} // namespace fixtures
