#include "model/project/GallerySizes.h"

#include "core/log/AppLog.h"
#include "core/threads/SimpleLock.h"
#include "core/types/FException.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/gallery/WallTemplateData.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Thread.h"
#include "platform/db/SQLiteDatabase.h"

namespace GallerySizes {
namespace {
// The log has always named the project manager for this work.
constexpr const char* kLogSender = "ProjectManager";
constexpr const char* kConnectProjectDb = "Could Not Connect to Project Database";
constexpr const char* kWallTemplateError = "Loading GDWallTemplate from Project: ";
} // namespace

std::shared_ptr<GD::Data::CanvasSizeData> GetCanvasSize(SettingsManager& settings, const Guid& id) {
    if (id.IsEmpty())
        return nullptr;
    return settings.GetCanvasSize(id, true);
}

std::shared_ptr<GD::Data::WallTemplateData>
GetGalleryWallTemplate(SettingsManager& settings, PersistenceManager& records, const Guid& id) {
    if (id.IsEmpty())
        return nullptr;
    IDatabaseAccess& access = records.Access();
    const auto db = access.ProjectDb(); // says itself why there is none
    if (db == nullptr)
        return nullptr;
    SimpleLock::Hold hold(access.ProjDbLock());
    if (!db->Connect()) {
        AppLog::Error(kLogSender, kConnectProjectDb);
        return nullptr;
    }
    std::shared_ptr<GD::Data::WallTemplateData> found;
    try {
        auto rs = records.PatientSQLSelect(*db, "SELECT * FROM GalleryWallTemplate WHERE Id = ?",
                                           {id.GuidString()});
        const auto* idField = rs->AfterLastRow() ? nullptr : rs->Field("Id");
        if (idField != nullptr && !idField->IsNull()) {
            found = std::make_shared<GD::Data::WallTemplateData>(records);
            // Without its photograph, which the settings manager gives when it is shown: a wall
            // opened is measured from the size the photograph declares, not decoded for it.
            found->FromRecord(rs.get(), false, false);
            found->SetSettings(settings);
        }
    } catch (const FException&) {
        AppLog::Error(kLogSender, kWallTemplateError + db->ErrorMessage());
    }
    db->Close();
    // A wall of a file that never stored its built-in room still stands in that room.
    if (!found && settings.IsBuiltInGalleryWallTemplateId(id))
        found = settings.GetGalleryWallTemplate(id);
    return found;
}

void UpdateProjectGallerySizes(SettingsManager& settings, const Company& company, bool direct) {
    for (const auto& material : settings.GetCanvasMaterialsByCompany(company, direct, false)) {
        for (const auto& size : settings.GetCanvasSizes(company.Id(), material, direct, false)) {
            size->SetProjectDb(true);
            size->Save(SaveFlags::None);
            platform::YieldToNextThread();
        }
        platform::YieldToNextThread();
    }
}

} // namespace GallerySizes
