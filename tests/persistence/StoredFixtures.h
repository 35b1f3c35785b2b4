#pragma once
// Small stored classes covering every column kind and the child attributes, with a keyed
// database holding their tables.
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/engine/PersistentObject.h"
#include "persistence/engine/SqlDataType.h"
#include "platform/Picture.h"
#include "support/TempHome.h"

#include <optional>

namespace fixtures {

// The attributes of a member kept in the column of the given name.
Introspection::AttributeList Column(const char* name);

enum class Shade : std::int32_t { Light = 0, Dark = 1 };

class StoredKeyword : public PersistentObject {
public:
    // Like the other stored doubles here, a row stored through the test program's engine.
    explicit StoredKeyword(PersistenceManager& engine = PersistenceManager::Instance())
        : PersistentObject(engine) {
        SetProjectDb(false);
    }
    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    std::string mName;
    std::string mDescription;
    bool mEditable = true;
};

// One property of every column kind.
class Sample : public PersistentObject {
public:
    explicit Sample(PersistenceManager& engine = PersistenceManager::Instance()) : PersistentObject(engine) {}
    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    bool mFlag = false;
    std::int32_t mCount = 0;
    std::int64_t mBig = 0;
    double mRatio = 0;
    Currency mPrice;
    Color mTint;
    std::string mLabel;
    Guid mOwner{true};
    std::optional<Date> mWhen;
    Variant::PictureRef mPhoto;
    Variant::PictureRef mProxy;                // lazy
    Variant mExtra;                            // any value
    GlobalDefs::EnumSqlDataType mColumnKind{}; // a known enumeration
    Shade mShade = Shade::Light;               // an enumeration the engine has no list entry for
    std::string mSealed;                       // written once
    std::string mScratch = "default";          // persisted in memory only, no column
};

class Frame : public PersistentObject {
public:
    explicit Frame(PersistenceManager& engine = PersistenceManager::Instance()) : PersistentObject(engine) {}
    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    Guid mZoneId{true};
    std::int32_t mIndex = 0;
    std::string mCaption;
};

class Zone : public PersistentObject {
public:
    explicit Zone(PersistenceManager& engine = PersistenceManager::Instance()) : PersistentObject(engine) {}
    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    std::string mName;
    std::vector<std::shared_ptr<Frame>> mFrames;
    std::shared_ptr<Frame> mCover;
};

// A zone kind with children of its own after the inherited ones.
class FancyZone : public Zone {
public:
    using Zone::Zone;
    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    std::vector<std::shared_ptr<Frame>> mBadges;
};

// A stored class without a parameterless constructor.
class Fixed : public PersistentObject {
public:
    explicit Fixed(int) : PersistentObject(PersistenceManager::Instance()) {}
    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
    std::string mName;
};

std::shared_ptr<platform::Picture> MakePicture(bool alpha);

inline constexpr const char* kAppKey = "app-key-for-tests";

// A temporary home with a keyed application database holding the fixtures' tables, registered
// as the engine's database access.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();

    const std::filesystem::path& File() const { return mFile; }
    std::shared_ptr<FileDatabaseAccess> Access() const { return mAccess; }
    // A new connection-backed object on the file, connected.
    std::shared_ptr<platform::SQLiteDatabase> Open() const;
    int Count(const std::string& table) const;

private:
    testsupport::TempHome mHome;
    std::filesystem::path mFile;
    std::shared_ptr<FileDatabaseAccess> mAccess;
};

} // namespace fixtures
