#include "persistence/databases/DatabaseKeys.h"

#include "core/config/InstallationSettings.h"
#include "platform/Md5.h"
#include "platform/db/SQLiteDatabase.h"

namespace DatabaseKeys {
namespace {

constexpr const char* kShippedApplicationKey = "5b0e4a2c-93d1-4f6e-b8a7-2c41d9e07f13";
constexpr const char* kShippedProjectKey = "c7e21f58-0a6b-4d93-9e14-6f3b8a25d0c9";

} // namespace

std::string ShippedApplicationKey() {
    return kShippedApplicationKey;
}

std::string ApplicationKey() {
    return InstallationSettings::Secret(kApplicationKeySetting, kShippedApplicationKey);
}

std::string ProjectKey() {
    return InstallationSettings::Secret(kProjectKeySetting, kShippedProjectKey);
}

std::string Derived(std::string_view key) {
    return platform::Md5Hex(key);
}

void KeyWithEitherForm(platform::SQLiteDatabase& db, std::string_view key, KeyForm first) {
    const std::string derived = Derived(key);
    const std::string asGiven(key);
    db.SetEncryptionKey(first == KeyForm::Derived ? derived : asGiven);
    db.SetAlternateEncryptionKey(first == KeyForm::Derived ? asGiven : derived);
}

bool ConnectWithEitherForm(platform::SQLiteDatabase& db, std::string_view key, KeyForm first) {
    KeyWithEitherForm(db, key, first);
    return db.Connect();
}

} // namespace DatabaseKeys
