#pragma once
// The application database at its current schema, as the shipped seed carries it.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class SqlConnectionPool;
}

namespace ApplicationSchema {

inline constexpr int kVersion = 27;
inline constexpr const char* kSeedFileName = "ApplicationDb.osa";

// One CREATE TABLE statement per table, in the order the tables came into the schema. The
// declared types are part of the stored schema text and are kept letter for letter, including
// the historical spellings ("VARCAHR(36)", "Varchar(36)", "BINARY", "CURRENCY", "INT").
const std::vector<std::string>& CreateStatements();

// Writes a seed file: every table, no rows, "PRAGMA user_version" at kVersion, encrypted under
// `encryptionKey`. Built in a temporary file next to `file` and renamed into place, so a failed
// run leaves no file. On failure returns false with a message in `error` (never the key).
bool WriteSeed(const std::shared_ptr<platform::SqlConnectionPool>& connections,
               const std::filesystem::path& file, const std::string& encryptionKey, std::string& error);

} // namespace ApplicationSchema
