#pragma once
// The keys of the application database and of the project databases. Each is a 36-character
// GUID text, an installation setting with a shipped default so that files move between
// installations. A key is never logged, shown, or put into SQL text or an error message.
#include <string>
#include <string_view>

namespace platform {
class SQLiteDatabase;
}

namespace DatabaseKeys {

inline constexpr const char* kApplicationKeySetting = "database.application.key";
inline constexpr const char* kProjectKeySetting = "database.project.key";

// The application key every installation has unless its settings name another. The shipped seed
// is encrypted under the derived form of this value.
std::string ShippedApplicationKey();

std::string ApplicationKey();
std::string ProjectKey();

// The derived key: the MD5 digest of the key as 32 lower-case hexadecimal digits. Computed
// wherever it is needed and never stored.
std::string Derived(std::string_view key);

// The form of a key a connection tries first.
enum class KeyForm { Derived, AsGiven };

// Keys `db` with `key` in the form `first` and the other form as its alternate (the file opens
// under only one of them), without connecting.
void KeyWithEitherForm(platform::SQLiteDatabase& db, std::string_view key, KeyForm first = KeyForm::Derived);

// Connects `db` under `key` in the form `first`, then in the other form: a file opens under only
// one of them. A failed attempt fails on the file's first page; only the first attempt of a form
// on a file's salt derives its key, so the form the file most likely has goes first. The database
// keeps the form tried last when neither opens it.
bool ConnectWithEitherForm(platform::SQLiteDatabase& db, std::string_view key,
                           KeyForm first = KeyForm::Derived);

} // namespace DatabaseKeys
