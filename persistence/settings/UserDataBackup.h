#pragma once
// The user-data backup: an SQLite file keyed like the application database, holding the user's
// own rows of thirteen application tables, with "PRAGMA user_version" at the application schema
// version it was written from.
#include "persistence/settings/BackupFileChooser.h"

#include <string>
#include <vector>

namespace UserDataBackup {

inline constexpr const char* kSuggestedExportFileName = "MyOrvixData.ovd";
// The preferences that remember the last backup file chosen.
inline constexpr const char* kExportFolderPreference = "UserDataExportFolder";
inline constexpr const char* kExportFileNamePreference = "UserDataExportFileName";

struct Table {
    std::string name;
    std::string createStatement;
};

// The thirteen tables in the order they are created and filled: parents before their children.
const std::vector<Table>& Tables();

// The order in which the export copies the tables (Preferences first, then the others).
const std::vector<std::string>& ExportOrder();

// A request for the backup file dialog that starts where the last backup file was chosen (or in
// the Documents folder) and suggests its name.
BackupFileChooser::Request RememberedFileRequest(BackupFileChooser::Request::Kind kind);

// Whether a preference key contains one of the texts (letter case ignored).
bool KeyContainsAny(const std::string& key, const std::vector<std::string>& texts);

} // namespace UserDataBackup
