#pragma once
// The one object through which the program reads and writes the user's preferences and asks the
// application database about the print-lab catalogue, wall-art prices, room and layout
// templates, saved design assets and imported music. Every operation connects, works and closes
// under the database's lock; none raises for a database failure: each logs and answers with its
// stated fall-back.
#include "core/reflection/Variant.h"
#include "core/types/Guid.h"
#include "platform/FolderItem.h"
#include "platform/Geometry.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AudioFile;
class BatchExportSize;
class BranderLogo;
class BranderLook;
class Company;
class PersistenceManager;
class Preference;
class PrintSize;
class SimpleLock;
namespace platform {
class Picture;
class SQLiteDatabase;
} // namespace platform
namespace GD::Data {
class CanvasProductSummary;
class CanvasSizeData;
class LayoutTemplateData;
class ProductPricing;
class WallTemplateData;
} // namespace GD::Data

class SettingsManager {
public:
    // Captions of the two plain walls among the room templates.
    inline static constexpr const char* kWhiteWall = "Plain White";
    inline static constexpr const char* kBlackWall = "Plain Black";

    // The application names the storage engine the one instance is made with at start-up, before
    // it is first asked for.
    static void MakeWith(PersistenceManager& engine);
    // The one instance, made on first use with the engine MakeWith named (FException when none
    // was named).
    static SettingsManager& Instance();
    // Tests: forgets what the instance knows and caches; it stays in its place, with its engine,
    // so a reference handed out before reaches the fresh one.
    static void ResetForTesting();

    // Reads and writes the application database (and the open project's) of `engine`, which
    // outlives the manager.
    explicit SettingsManager(PersistenceManager& engine) : mEngine(engine) {}
    virtual ~SettingsManager() = default;
    SettingsManager(const SettingsManager&) = delete;
    SettingsManager& operator=(const SettingsManager&) = delete;

    // The storage engine the preferences and the catalogue are read and written through; the
    // records the manager hands out are stored through it, and whoever stores a new record of
    // the catalogue (a look, a room, a size) gives it this engine.
    PersistenceManager& Engine() const { return mEngine; }

    // Preferences. A value is nil when the key has no row. Reads are cached for the run; a miss
    // is cached too.
    virtual Variant GetPreference(const std::string& key);
    // Stores the value; the cache takes it only once it is stored.
    virtual void SetPreference(const std::string& key, const Variant& value);
    // Stores the text unless the key already holds it: what is noted again and again as the
    // photographer moves about (the sub-project, the room shown) costs no write when unchanged.
    void KeepTextPreference(const std::string& key, const std::string& text);
    // Forgets every cached value, after the application database was changed under the cache.
    virtual void ClearPreferenceCache();
    // A missing value stores the default and answers it.
    virtual bool GetBooleanPreference(const std::string& key, bool defaultValue);
    virtual std::int32_t GetNumericPreference(const std::string& key, std::int32_t defaultValue);
    // Every stored preference by key (a later row of the same key wins); not cached.
    virtual std::map<std::string, std::shared_ptr<Preference>> GetPreferences();
    // The stored folder when it still exists, else `defaultFolder`, else the user's Pictures.
    virtual std::optional<platform::FolderItem>
    GetSavedFolder(const std::string& key, const std::optional<platform::FolderItem>& defaultFolder);
    virtual std::optional<Guid> GetLastUsedSubprojectId(const Guid& projectId);
    virtual void SetLastUsedSubproject(const Guid& projectId, const Guid& subprojectId);

    // Writes one preference row on a connection the caller has connected (and may hold in a
    // transaction): updates the first row of the key, else inserts one. False with the error
    // left on `db`.
    static bool WritePreferenceRow(PersistenceManager& engine, platform::SQLiteDatabase& db,
                                   const std::string& key, const Variant& value);

    // Imported music.
    virtual void GetAudioFiles(std::vector<std::shared_ptr<AudioFile>>& list);
    virtual void DeleteAudioFile(const AudioFile& file);

    // The album side of the catalogue. A count that cannot be read is
    // nullopt, never a made-up number.
    virtual std::optional<std::int32_t> GetABLabCount(bool directOnly);
    virtual std::optional<std::int32_t> GetAlbumCount(bool directOnly);
    virtual std::vector<std::shared_ptr<Company>> GetAlbumCompanies(bool directOnly);
    virtual std::vector<std::string> GetBookLines(const Guid& companyId, bool directOnly);
    virtual std::vector<std::shared_ptr<PrintSize>>
    GetPrintSizes(const Guid& companyId, const std::string& bookLine, bool directOnly);
    virtual std::vector<std::shared_ptr<PrintSize>> GetLinkedCovers(const Guid& sizeId, bool directOnly);
    // The album size is not consulted: a cover's materials are the same for every size.
    virtual std::vector<std::shared_ptr<PrintSize>> GetMaterials(const PrintSize* albumSize,
                                                                 const PrintSize& cover);
    // nullptr for a missing id, an id no row has, or a database that cannot be read.
    virtual std::shared_ptr<Company> GetPrintCompany(const std::optional<Guid>& id);
    virtual std::shared_ptr<PrintSize> GetPrintSize(const std::optional<Guid>& id);
    // Counts the changes of the print-lab catalogue in this run, so that what was looked up in
    // it (a size it did not hold) can be remembered until it changes. Any thread.
    std::uint64_t CatalogueGeneration() const { return mCatalogueGeneration.load(); }
    // Called by whatever writes the catalogue's print sizes, once its rows are written.
    void NoteCatalogueChanged() { ++mCatalogueGeneration; }
    virtual std::int32_t GetIncrement(const Guid& sizeId);
    virtual std::string GetCurrencySymbol();

    // Wall art. `projectDb` reads the open project's sizes instead of the catalogue.
    virtual std::vector<std::shared_ptr<Company>> GetCanvasPrintCompanies(bool directOnly);
    virtual std::vector<std::string> GetCanvasMaterialsByCompany(const Company& company, bool directOnly,
                                                                 bool projectDb);
    virtual std::vector<std::shared_ptr<GD::Data::CanvasSizeData>>
    GetCanvasSizes(const std::optional<Guid>& companyId, const std::string& material, bool directOnly,
                   bool projectDb);
    virtual std::shared_ptr<GD::Data::CanvasSizeData> GetCanvasSize(const std::optional<Guid>& id,
                                                                    bool projectDb);
    // The stored prices of the product, or new unsaved ones (tiers 0) that carry the product's
    // id, so saving them makes them the product's prices. nullptr for a missing id.
    virtual std::shared_ptr<GD::Data::ProductPricing> GetProductPricing(const std::optional<Guid>& productId);
    virtual std::vector<std::shared_ptr<GD::Data::CanvasProductSummary>>
    GetProductPricing(const std::optional<Guid>& companyId, const std::string& productType);

    // Room and wall-layout templates.
    virtual std::vector<std::shared_ptr<GD::Data::WallTemplateData>> GetGalleryWallTemplates();
    virtual std::shared_ptr<GD::Data::WallTemplateData> GetGalleryWallTemplate(const std::optional<Guid>& id);
    virtual bool IsBuiltInGalleryWallTemplateId(const Guid& id);
    virtual bool IsUsedGalleryWallTemplate(const std::optional<Guid>& id);
    virtual std::shared_ptr<platform::Picture> LoadRoomFullImage(const std::optional<Guid>& id);
    // A room's full-size photograph before it is decoded: the size its picture declares, and its
    // decode, which any thread may run (a shipped room's file; a stored room's bytes, read here; a
    // plain wall, drawn), so that a wall is measured and shown without a decode on the main
    // thread. Neither for an Id without a photograph. LoadRoomFullImage is its decode.
    struct RoomPhotograph {
        std::optional<platform::Size> DeclaredSize;
        std::function<std::shared_ptr<platform::Picture>()> Decode;
    };
    virtual RoomPhotograph RoomFullImageToDecode(const std::optional<Guid>& id);
    virtual std::vector<std::shared_ptr<GD::Data::LayoutTemplateData>> GetGalleryLayoutTemplates();

    // Saved design assets.
    // A built-in background pattern: its fixed Id and its shipped thumbnail. The project model
    // makes its pattern images (PatternImage) of these; the full-size tile is LoadPattern's.
    struct BackgroundPattern {
        Guid Id;
        std::shared_ptr<platform::Picture> Thumbnail;
    };
    // The nineteen built-in patterns in their fixed order; reads no database.
    virtual std::vector<BackgroundPattern> GetBackgroundPatterns();
    virtual std::shared_ptr<platform::Picture> LoadPattern(const Guid& id);
    // Oldest use first.
    virtual std::vector<std::shared_ptr<BatchExportSize>> GetBatchExportSizes();
    virtual std::vector<std::shared_ptr<BranderLook>> GetCustomLooks();
    // Stores a copy of the look as a personal look, or refreshes the stored look that equals it.
    virtual void SaveCustomLook(const BranderLook& look, bool pin);
    virtual std::vector<std::shared_ptr<BranderLogo>> GetLogos();

protected:
    using Work = std::function<void(platform::SQLiteDatabase& db)>;
    // Runs `work` on the connected database of the application (or the open project) under its
    // lock, and closes it after. False, with `connectMessage` logged, when there is no database
    // or it cannot be connected. An exception from `work` is logged and answers false; the lock
    // is left and the connection closed on every path.
    bool RunOnDatabase(bool projectDb, std::string_view connectMessage, const Work& work);
    // Logs `prefix` + the database's message when its last statement failed.
    void LogDatabaseError(const platform::SQLiteDatabase& db, std::string_view prefix);

private:
    PersistenceManager& mEngine;
    std::mutex mCacheMutex;
    std::map<std::string, Variant> mPreferencesCache;
    std::atomic<std::uint64_t> mCatalogueGeneration{0};
};
