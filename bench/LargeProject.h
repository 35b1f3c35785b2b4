#pragma once
// A closed project of thousands of photographs as an import leaves it, for the benchmarks that
// open one: ten 24-megapixel photographs are imported through the program, and their records
// (thumbnail, proxy and metadata) stand for all of them, each under an Id of its own, random in
// its first characters as the program's are. Header only.
#include "BenchApplication.h"
#include "ScratchHome.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/db/SQLiteDatabase.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace benchsupport {

inline constexpr int kImportedForLargeProjects = 10;

// A project of `photos` records named `name` in the folder, closed as the program leaves a
// project when it quits; raises std::runtime_error when the records cannot be made.
inline platform::FolderItem MakeLargeProject(const std::filesystem::path& folder, const std::string& name,
                                             int photos) {
    // A project left open would take in this one's photographs as its own.
    DatabaseManager::Instance().NoteProjectClosed();
    ProjectManager::Instance().CloseProject();
    auto project = std::make_shared<Project>(PersistenceManager::Instance(), name);
    project->ProjectDbFile = platform::FolderItem(folder / (name + ".osd"));
    project->Save(SaveFlags::None);
    auto& manager = ProjectManager::Instance();
    manager.ImageRecords().AddFiles(ShootPhotos(kImportedForLargeProjects), false);
    manager.CloseProject();
    Connections()->CloseAllDatabaseConnections();
    platform::SQLiteDatabase db(Connections(), project->ProjectDbFile->NativePath(),
                                DatabaseKeys::Derived(DatabaseKeys::ProjectKey()));
    const std::string copies = std::to_string(photos / kImportedForLargeProjects - 1);
    // Ids begin as the program's do, with two characters of its digits and letters of either case.
    const std::string randomCharacter =
        "substr('0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ', abs(random()) % 62 + 1, 1)";
    if (!db.Connect() ||
        !db.SQLExecute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + copies +
                       ") INSERT INTO Images (Id, FileName, FolderPath, Thumb, Proxy, Width, Height, "
                       "CaptureDate, LastModified, ReviewStatus, Rating) SELECT " +
                       randomCharacter + " || " + randomCharacter +
                       " || lower(hex(randomblob(3))) || "
                       "printf('-0000-4000-8000-%06x%06x', n.i, Images.rowid), FileName, FolderPath, Thumb, "
                       "Proxy, Width, Height, "
                       "CaptureDate, LastModified, ReviewStatus, Rating FROM Images, n"))
        throw std::runtime_error("the records could not be made: " + db.ErrorMessage());
    db.Close();
    Connections()->CloseAllDatabaseConnections();
    // As the program leaves a project when it quits.
    manager.Open(*project->ProjectDbFile, false);
    DatabaseManager::Instance().NoteProjectClosed();
    manager.CloseProject();
    return *project->ProjectDbFile;
}

} // namespace benchsupport
