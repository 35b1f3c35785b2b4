#include "StoredFixtures.h"

#include "core/types/GlobalDefs.h"
#include "platform/db/DatabaseRecord.h"
#include "platform/db/SQLiteDatabase.h"

#include <gtest/gtest.h>

using namespace Introspection;
using fixtures::Sample;
using Kind = GlobalDefs::EnumSqlDataType;

namespace {

std::shared_ptr<Sample> FullSample() {
    auto sample = std::make_shared<Sample>();
    sample->mFlag = true;
    sample->mCount = -123456;
    sample->mBig = (std::int64_t{1} << 53) + 1; // not exact as a double
    sample->mRatio = 0.1;
    sample->mPrice = Currency{1234567891}; // 123456.7891
    sample->mTint = Color(0x7F102030);     // keeps its transparency
    sample->mLabel = "Ünïcode 'quoted' \"text\"";
    sample->mOwner = Guid("0a1B2c3D-4e5F-6a7B-8c9D-0e1F2a3B4c5D");
    sample->mWhen = Date::FromUnixSeconds(1'700'000'000);
    sample->mExtra = Variant(std::int32_t{42});
    sample->mColumnKind = static_cast<GlobalDefs::EnumSqlDataType>(2);
    sample->mShade = static_cast<fixtures::Shade>(77); // not a member, still a stored number
    sample->mSealed = "first";
    return sample;
}

void Insert(platform::SQLiteDatabase& db, const PersistentObject& object) {
    platform::DatabaseRecord record;
    object.ToRecord(record);
    ASSERT_TRUE(db.InsertRecord(object.TableName(), record)) << db.ErrorMessage();
}

std::shared_ptr<Sample> ReadBack(platform::SQLiteDatabase& db, const Guid& id, bool lazy = true,
                                 const std::string& columns = "*") {
    auto rs = db.SQLSelect("SELECT " + columns + " FROM Samples WHERE Id = ?", {id.GuidString()});
    EXPECT_NE(rs, nullptr) << db.ErrorMessage();
    auto sample = std::make_shared<Sample>();
    sample->FromRecord(rs.get(), lazy, false);
    return sample;
}

} // namespace

TEST(ColumnKinds, EachPropertyTypeHasItsKind) {
    struct Case {
        TypeDescription type;
        Kind kind;
    };
    for (const auto& c :
         {Case{{TypeKind::Primitive, "String"}, Kind::Text},
          Case{{TypeKind::Primitive, "Int32"}, Kind::Integer},
          Case{{TypeKind::Primitive, "Int64"}, Kind::Int64},
          Case{{TypeKind::Primitive, "Boolean"}, Kind::Boolean},
          Case{{TypeKind::Primitive, "Double"}, Kind::Double},
          Case{{TypeKind::Primitive, "Color"}, Kind::Text},
          Case{{TypeKind::Primitive, "Currency"}, Kind::Currency},
          Case{{TypeKind::Class, "Guid"}, Kind::Text}, Case{{TypeKind::Class, "Date"}, Kind::Date},
          Case{{TypeKind::Class, "Picture"}, Kind::Picture},
          Case{{TypeKind::Enumeration, "Anything.AtAll"}, Kind::Integer},
          Case{{TypeKind::Variant, "Variant"}, Kind::Blob}}) {
        EXPECT_EQ(PersistentObject::GetSqlType(c.type), c.kind) << c.type.FullName();
    }
}

TEST(ColumnKinds, StoredValuesNeverChange) {
    EXPECT_EQ(GlobalDefs::ToInt(Kind::Text), 8);
}

TEST(ColumnKinds, TypesWithoutAColumnFormAreRefusedWithTheirMessage) {
    struct Case {
        TypeDescription type;
        const char* message;
    };
    for (const auto& c :
         {Case{{TypeKind::Primitive, "Single"}, "Unhandled Introspection.GenericPrimitiveTypeInfo"},
          Case{{TypeKind::Primitive, "UInt32"}, "Unhandled Introspection.GenericPrimitiveTypeInfo"},
          Case{{TypeKind::Class, "FolderItem"}, "Unhandled ClassInfo Data Type Exception"},
          Case{{TypeKind::Array, "Guid"}, "Unhandled Introspection.TypeInfo"},
          Case{{TypeKind::Other, "Point"}, "Unhandled Introspection.TypeInfo"}}) {
        try {
            PersistentObject::GetSqlType(c.type);
            ADD_FAILURE() << c.type.FullName() << " has no column kind";
        } catch (const FException& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
    // A nil value never reaches the type test; a non-nil one of an unhandled class does.
    EXPECT_TRUE(PersistentObject::ConvertToSqlValue({TypeKind::Class, "FolderItem"}, Variant()).IsNil());
    EXPECT_THROW(PersistentObject::ConvertToSqlValue({TypeKind::Class, "FolderItem"}, Variant("x")),
                 FException);
    EXPECT_EQ(PersistentObject::ConvertToSqlValue({TypeKind::Primitive, "Single"}, Variant(1.5)),
              Variant(1.5));
    // A NULL field reads back as nil whatever the type.
    platform::DatabaseField null("x", platform::SqlValue{});
    EXPECT_TRUE(PersistentObject::ConvertFromSqlValue({TypeKind::Class, "FolderItem"}, null).IsNil());
}

TEST(ColumnValues, EveryKindReadsBackAsWritten) {
    fixtures::TestDatabase database;
    auto db = database.Open();
    auto sample = FullSample();
    Insert(*db, *sample);

    auto back = ReadBack(*db, sample->Id());
    EXPECT_EQ(back->Id(), sample->Id());
    EXPECT_EQ(back->mFlag, true);
    EXPECT_EQ(back->mCount, sample->mCount);
    EXPECT_EQ(back->mBig, sample->mBig);
    EXPECT_EQ(back->mRatio, 0.1);
    EXPECT_EQ(back->mPrice, sample->mPrice);
    EXPECT_EQ(back->mTint, sample->mTint);
    EXPECT_EQ(back->mLabel, sample->mLabel);
    EXPECT_EQ(back->mOwner.GuidString(), sample->mOwner.GuidString()); // letter case kept
    EXPECT_EQ(back->mWhen, sample->mWhen);
    EXPECT_EQ(static_cast<int>(back->mColumnKind), 2);
    EXPECT_EQ(static_cast<int>(back->mShade), 77);
    EXPECT_EQ(back->mSealed, "first");
    // A Variant column keeps the text its value was written as.
    EXPECT_EQ(back->mExtra, Variant("42"));
    EXPECT_TRUE(back->mExtra.IsText());
}

TEST(ColumnValues, StoredFormsThatOtherQueriesRelyOn) {
    fixtures::TestDatabase database;
    auto db = database.Open();
    auto early = FullSample();
    early->mWhen = Date::FromUnixSeconds(999'999'999);
    early->mFlag = false;
    auto late = FullSample();
    Insert(*db, *early);
    Insert(*db, *late);

    // Booleans are 1 and 0, dates sort in time order.
    auto rs = db->SQLSelect("SELECT Flag, Id FROM Samples ORDER BY WhenAt DESC");
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->Field("Id")->StringValue(), late->Id().GuidString());
    EXPECT_EQ(rs->Field("Flag")->Value(), platform::SqlValue(std::int64_t{1}));
    rs->MoveNext();
    EXPECT_EQ(rs->Field("Flag")->Value(), platform::SqlValue(std::int64_t{0}));
    auto active = db->SQLSelect("SELECT count(*) AS n FROM Samples WHERE Flag = 1");
    EXPECT_EQ(active->Field("n")->IntegerValue(), 1);
}

TEST(ColumnValues, MissingValuesAndMissingColumnsLeaveProperties) {
    fixtures::TestDatabase database;
    auto db = database.Open();
    auto sparse = std::make_shared<Sample>();
    sparse->mOwner = Guid(true);
    Insert(*db, *sparse);
    // Nothing was given for these: a missing date and picture are NULL, an empty id is text.
    auto raw = db->SQLSelect("SELECT WhenAt, Photo, OwnerId, Proxy FROM Samples");
    ASSERT_NE(raw, nullptr);
    EXPECT_TRUE(raw->Field("WhenAt")->IsNull());
    EXPECT_TRUE(raw->Field("Photo")->IsNull());
    EXPECT_EQ(raw->Field("OwnerId")->StringValue(), Guid::EmptyGuid());

    auto target = std::make_shared<Sample>();
    target->mWhen = Date::FromUnixSeconds(5);
    target->mLabel = "keep me";
    target->mCount = 9;
    auto rs = db->SQLSelect("SELECT Id, Count, WhenAt FROM Samples");
    target->FromRecord(rs.get(), true, false);
    EXPECT_EQ(target->Id(), sparse->Id());
    EXPECT_EQ(target->mCount, 0);                       // read
    EXPECT_EQ(target->mWhen, Date::FromUnixSeconds(5)); // NULL: kept
    EXPECT_EQ(target->mLabel, "keep me");               // not selected: kept

    target->FromRecord(nullptr, true, true);
    EXPECT_EQ(target->CachedCopy(), nullptr);
}

TEST(PictureColumns, InsertEncodesPngWithAlphaAndJpegWithout) {
    fixtures::TestDatabase database;
    auto db = database.Open();
    struct Case {
        std::shared_ptr<platform::Picture> picture;
        std::vector<std::uint8_t> magic;
    };
    for (const auto& c : {Case{fixtures::MakePicture(true), {0x89, 'P', 'N', 'G'}},
                          Case{fixtures::MakePicture(false), {0xFF, 0xD8, 0xFF}}}) {
        auto sample = std::make_shared<Sample>();
        sample->mPhoto = c.picture;
        Insert(*db, *sample);
        auto rs = db->SQLSelect("SELECT Photo FROM Samples WHERE Id = ?", {sample->Id().GuidString()});
        const auto bytes = rs->Field("Photo")->BlobValue();
        ASSERT_GE(bytes.size(), c.magic.size());
        EXPECT_TRUE(std::equal(c.magic.begin(), c.magic.end(), bytes.begin()));

        auto back = ReadBack(*db, sample->Id());
        ASSERT_NE(back->mPhoto, nullptr);
        EXPECT_EQ(back->mPhoto->HasAlphaChannel(), c.picture->HasAlphaChannel());
        EXPECT_EQ(back->mPhoto->Width(), 8);
    }
    // JPEG quality 50 is lossy; PNG is exact, alpha included.
    auto sample = std::make_shared<Sample>();
    sample->mPhoto = fixtures::MakePicture(true);
    Insert(*db, *sample);
    EXPECT_EQ(ReadBack(*db, sample->Id())->mPhoto->Pixel(3, 3), 0x40FF8000u);
}

TEST(PictureColumns, AnUnreadablePictureLeavesThePropertyAlone) {
    fixtures::TestDatabase database;
    auto db = database.Open();
    auto sample = std::make_shared<Sample>();
    Insert(*db, *sample);
    ASSERT_TRUE(db->SQLExecute("UPDATE Samples SET Photo = ?", {platform::SqlBlob{1, 2, 3}}));
    auto target = std::make_shared<Sample>();
    auto kept = fixtures::MakePicture(false);
    target->mPhoto = kept;
    auto rs = db->SQLSelect("SELECT * FROM Samples");
    target->FromRecord(rs.get(), true, false);
    EXPECT_EQ(target->mPhoto, kept);
}

TEST(PropertyMaps, UpdateLeavesOutNeverUpdatedColumnsAndUnchangedPictures) {
    auto sample = FullSample();
    auto columns = [](const PersistentObject::PropertyMap& map) {
        std::vector<std::string> names;
        for (const auto& [kind, pairs] : map)
            for (const auto& [name, value] : pairs)
                names.push_back(name);
        return names;
    };
    auto has = [&](const PersistentObject::PropertyMap& map, const std::string& name) {
        auto names = columns(map);
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    sample->mPhoto = fixtures::MakePicture(false);
    EXPECT_TRUE(has(sample->ToPropertyMap(false), "Sealed"));
    EXPECT_FALSE(has(sample->ToPropertyMap(true), "Sealed"));
    // A lazy value never loaded is never written; once it holds one, it is.
    EXPECT_FALSE(has(sample->ToPropertyMap(false), "Proxy"));
    sample->mProxy = fixtures::MakePicture(false);
    EXPECT_TRUE(has(sample->ToPropertyMap(false), "Proxy"));
    // Columns only: no persist-only property, no CachedCopy or ProjectDb.
    EXPECT_FALSE(has(sample->ToPropertyMap(false), "Scratch"));
    EXPECT_FALSE(has(sample->ToPropertyMap(false), "ProjectDb"));

    // The picture is re-encoded on update only once it has been replaced.
    EXPECT_TRUE(has(sample->ToPropertyMap(true), "Photo"));
    sample->TakeSnapshot();
    EXPECT_FALSE(has(sample->ToPropertyMap(true), "Photo"));
    EXPECT_TRUE(has(sample->ToPropertyMap(false), "Photo")); // an insert still writes it
    sample->mPhoto = fixtures::MakePicture(false);
    EXPECT_TRUE(has(sample->ToPropertyMap(true), "Photo"));

    // The stored form is already in the map: ids as text, enumerations as integers.
    const auto map = sample->ToPropertyMap(false);
    const auto& texts = map.at(Kind::Text);
    EXPECT_EQ(texts.front(), (std::pair<std::string, Variant>{"Id", Variant(sample->Id().GuidString())}));
    EXPECT_TRUE(map.at(Kind::Integer).back().second.Is<std::int32_t>());
}
