#include "online/service/RoFile.h"
#include "online/service/RoHealth.h"
#include "online/service/RoProduct.h"
#include "online/service/RoUser.h"
#include "online/service/RoUserLog.h"
#include "online/service/RoUserSocial.h"

#include <gtest/gtest.h>

using platform::JSONItem;

namespace {

template <class R> R Read(const std::string& json) {
    R record;
    record.FromJSON(JSONItem::Parse(json));
    return record;
}

// Two properties declared with one key, the second with its attribute name in other letters.
class SharedKeyRecord : public RestObject {
public:
    std::string First;
    std::string Second;

    static const Introspection::TypeInfo& ClassInfo() {
        using namespace Introspection;
        static const TypeInfo info("SharedKeyRecord", &RestObject::ClassInfo(), {},
                                   {Property("First", &SharedKeyRecord::First, {{"json", "code"}}),
                                    Property("Second", &SharedKeyRecord::Second, {{"JSON", "code"}})},
                                   Factory<SharedKeyRecord>());
        return info;
    }
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
};

class RecordMapping : public testing::Test {
protected:
    void SetUp() override { RestObject::SetMissingJSONKeys({}); }
};

} // namespace

TEST_F(RecordMapping, KeysMatchIgnoringCaseAndAreWrittenAsDeclared) {
    const auto product = Read<RoProduct>(R"({"ID":"p1","active":true,"LASTMODIFIED":1765900800123})");
    EXPECT_EQ(product.Id, "p1");
    EXPECT_TRUE(product.Active);
    EXPECT_EQ(product.LastModified, 1765900800123);
    const JSONItem written = product.ToJSON();
    EXPECT_TRUE(written.HasName("Active"));
    EXPECT_FALSE(written.HasName("active"));
    EXPECT_EQ(written.Value("lastModified").ToInt64(), 1765900800123);
    EXPECT_TRUE(RestObject::MissingJSONKeys().empty());
}

TEST_F(RecordMapping, LaterKeyDifferingOnlyInCaseWins) {
    EXPECT_EQ(Read<RoHealth>(R"({"status":"down","STATUS":"ok"})").status, "ok");
}

TEST_F(RecordMapping, NullGivesEmptyValuesAndMissingKeysLeaveValues) {
    RoProduct product;
    product.Name = "kept";
    product.FromJSON(JSONItem::Parse(R"({"id":null,"price":null,"direct":null,"dpi":null})"));
    EXPECT_EQ(product.Id, "");
    EXPECT_EQ(product.Price, 0.0);
    EXPECT_FALSE(product.Direct);
    EXPECT_EQ(product.Name, "kept");
}

// A server that sends ever new keys made the registry grow with every reply.
TEST_F(RecordMapping, TheRegistryOfUnclaimedKeysIsBounded) {
    const std::string longKey(5000, 'k');
    Read<RoUser>("{\"" + longKey + "\":1}");
    EXPECT_EQ(RestObject::MissingJSONKeys().begin()->first,
              "RoUser-" + longKey.substr(0, RestObject::kMaxMissingKeyLength));
    for (int reply = 0; reply < 30; ++reply) {
        std::string json = "{";
        for (int i = 0; i < 100; ++i)
            json += (i ? ",\"k" : "\"k") + std::to_string(reply * 100 + i) + "\":1";
        Read<RoUser>(json + "}");
    }
    EXPECT_EQ(RestObject::MissingJSONKeys().size(), RestObject::kMaxMissingJSONKeys);
}

TEST_F(RecordMapping, UnclaimedKeysAreRegisteredOncePerClassAndKey) {
    const auto user = Read<RoUser>(R"({"nickname":"x","firstName":"Ann","profileImage":{"colour":"red"}})");
    Read<RoUser>(R"({"nickname":"y"})");
    EXPECT_EQ(user.FirstName, "Ann");
    ASSERT_TRUE(user.profileImage);
    const auto missing = RestObject::MissingJSONKeys();
    EXPECT_EQ(missing, (std::map<std::string, bool>{{"RoUser-nickname", true}, {"RoFile-colour", true}}));
    // An empty object registers nothing.
    RestObject::SetMissingJSONKeys({});
    Read<RoUser>("{}");
    EXPECT_TRUE(RestObject::MissingJSONKeys().empty());
}

TEST_F(RecordMapping, NestedRecordIsReplacedNotMergedAndAbsentWhenNotAnObject) {
    RoUser user;
    user.profileImage = std::make_shared<RoFile>();
    user.profileImage->FileName = "old.jpg";
    user.FromJSON(JSONItem::Parse(R"({"profileImage":{"width":3}})"));
    ASSERT_TRUE(user.profileImage);
    EXPECT_EQ(user.profileImage->FileName, "");
    EXPECT_EQ(user.profileImage->Width, 3);
    EXPECT_FALSE(Read<RoUser>(R"({"id":"u"})").profileImage);
    EXPECT_FALSE(Read<RoUser>(R"({"profileImage":null})").profileImage);
}

TEST_F(RecordMapping, PasswordAndSaltFromTheServiceAreNotKept) {
    const auto user = Read<RoUser>(R"({"id":"u1","password":"hash","userSalt":"salt"})");
    EXPECT_EQ(user.Password, "");
    EXPECT_EQ(user.UserSalt, "");
    EXPECT_TRUE(RestObject::MissingJSONKeys().empty());
}

TEST_F(RecordMapping, RoundTripWritesEveryDeclaredKey) {
    const auto log = Read<RoUserLog>(R"({"data":"d","date":9007199254740993})");
    const JSONItem written = log.ToJSON();
    EXPECT_EQ(written.ToString(),
              R"({"category":"","data":"d","date":9007199254740993,"id":"","userId":"","version":""})");
    EXPECT_EQ(RoUserLog().ToJSON().Value("date").ToString(), "0");
}

TEST_F(RecordMapping, ReadingFromSomethingOtherThanAnObjectRaises) {
    RoHealth health;
    EXPECT_THROW(health.FromJSON(JSONItem::MakeArray()), platform::JSONException);
}

TEST_F(RecordMapping, InheritedPropertiesComeFirst) {
    const JSONItem written = RoUserSocial().ToJSON();
    EXPECT_EQ(written.Names(), (std::vector<std::string>{"id", "name", "providerUserId", "displayName",
                                                         "imageUrl", "userId"}));
}

TEST(RoUserSocial, ShareTargetListsChosenPagesThenTheAccount) {
    RoUserSocial account;
    account.ProviderUserId = "me";
    account.IsTargetForSharing = false;
    for (const char* id : {"p1", "p2", "p3"}) {
        auto page = std::make_shared<RoUserSocialPage>();
        page->Id = id;
        page->IsTargetForSharing = std::string(id) != "p2";
        account.Pages.push_back(page);
    }
    EXPECT_EQ(account.GetShareTarget(), "p1,p3");
    account.IsTargetForSharing = true;
    EXPECT_EQ(account.GetShareTarget(), "p1,p3,me");
    account.Pages.clear();
    EXPECT_EQ(account.GetShareTarget(), "me");
    account.IsTargetForSharing = false;
    EXPECT_EQ(account.GetShareTarget(), "");
}

TEST_F(RecordMapping, EveryPropertyDeclaringTheKeyReceivesTheValue) {
    const auto record = Read<SharedKeyRecord>(R"({"CODE":"x"})");
    EXPECT_EQ(record.First, "x");
    EXPECT_EQ(record.Second, "x");
    SharedKeyRecord written;
    written.First = "first";
    written.Second = "second";
    EXPECT_EQ(written.ToJSON().ToString(), R"({"code":"second"})");
}

TEST_F(RecordMapping, AttributeNamesIgnoreLetterCase) {
    // RoFile declares "posY" with the attribute name "Json".
    const auto file = Read<RoFile>(R"({"posY":2.5,"posX":1.5})");
    EXPECT_EQ(file.PosY, 2.5);
    EXPECT_EQ(file.ToJSON().Value("posY").ToDouble(), 2.5);
    EXPECT_TRUE(RestObject::MissingJSONKeys().empty());
}
