#pragma once
// The background task that brings the print-lab catalogue of the application database up to
// date: partner labs and their logos, then the catalogue package (print sizes, links, metadata)
// and the product pictures. One instance lives for the whole run of the program.
//
// The interface reads Syncing, CurrentState and TotalProgressEstimate from any thread; they are
// kept atomically. A run that fails leaves PrintSizesLastUpdated where it was, so the next run
// asks for the same changes again.
#include "core/threads/Task.h"
#include "core/types/Date.h"
#include "platform/JSONItem.h"
#include "platform/Timer.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class EventManager;
class RoUser;
class SettingsManager;
namespace platform {
class SQLiteDatabase;
}

class DataSyncManager : public Task {
public:
    enum class ProgressStates : std::int32_t { Downloading = 0, Unpacking = 1, Saving = 2, Finished = 3 };

    // Column name and value text of one catalogue row.
    using Row = std::vector<std::pair<std::string, std::string>>;

    static constexpr int kMaxDownloads = 20;
    // The largest catalogue picture (a lab's logo, a product's picture, a room's background)
    // taken from the service: none is shown larger than a screen, so a reply or a declared size
    // beyond these is refused before it is decoded.
    static constexpr std::size_t kMaxCataloguePictureBytes = 32u << 20;
    static constexpr int kMaxCataloguePictureSide = 8192;
    static constexpr int kImageTimeout = 30;
    static constexpr int kBatchSize = 100;

    // The run's dates are kept among the `settings`' preferences, and the catalogue it writes in
    // the application database of their storage engine (SettingsManager::Engine); `bus` receives
    // the sync events and may be null.
    explicit DataSyncManager(SettingsManager& settings, EventManager* bus = nullptr);
    ~DataSyncManager() override;

    // Starts a run after a short delay on the main thread, unless one is running or starting.
    void StartSync();
    // Raised on the main thread when a run has begun.
    std::function<void()> OnSyncStarted;

    static bool Syncing() { return sSyncing.load(); }
    static ProgressStates CurrentState() { return sState.load(); }
    static std::int64_t TotalWork() { return sTotalWork.load(); }
    static std::int64_t WorkDone() { return sWorkDone.load(); }
    // The whole run's progress, 0 to 1.
    static double TotalProgressEstimate();
    // The parser's progress: the position of the object it starts and the text's length.
    static void JSONUpdate(std::int64_t position, std::int64_t total);

    // Stored as UTC text preferences.
    std::optional<Date> CompaniesLastUpdated() const;
    void SetCompaniesLastUpdated(const Date& date);
    // The stored date, moved to 1970 while the catalogue holds a print size without a lab that
    // is not a custom size (so the whole catalogue is asked for again).
    Date PrintSizesLastUpdated() const;
    void SetPrintSizesLastUpdated(const Date& date);

    // The partner labs changed since `since` (all without it); empty when the query fails.
    static std::vector<std::shared_ptr<RoUser>> GetCompanyUpdates(const std::optional<Date>& since);

    // What a catalogue package asks for: the rows of each table in the package's order, the
    // product pictures to fetch (address and file) and the picture files of products that no
    // longer have one. Every file lies directly inside the templates folder.
    struct PackageContents {
        std::vector<Row> PrintSizes;
        std::vector<Row> Links;
        std::vector<Row> Metas;
        std::vector<std::pair<std::string, std::filesystem::path>> Downloads;
        std::vector<std::filesystem::path> Removals;
    };
    // Maps the package's service records onto catalogue rows. Raises FException for a package
    // that is no object, lacks one of its lists or has a record without one of its members.
    static PackageContents ReadPackage(const platform::JSONItem& root,
                                       const std::filesystem::path& templates);

    // Row writes with bound values; false with the database's error state on failure.
    static bool InsertFromDict(platform::SQLiteDatabase& db, const std::string& table, const Row& row);
    static bool UpdateFromDict(platform::SQLiteDatabase& db, const std::string& table,
                               const std::string& keyColumn, const Row& row);
    // Removes a product's metadata and the links that start at it; false (logged) when either
    // statement fails.
    bool DeleteMetaAndLinks(platform::SQLiteDatabase& db, const std::string& productId);

    // Fetches a picture into `file` without waiting; at most kMaxDownloads at once, the rest
    // queued. The file is replaced only by a complete status-200 reply that is a picture.
    void DownloadImageTo(const std::string& url, const std::filesystem::path& file);
    int DownloadsInProgress() const;
    std::size_t WaitingDownloads() const;
    // Fetches a picture and stores it as a JPEG at full quality, waiting for it. Nothing changes
    // when it cannot be fetched or read; false then.
    static bool DownloadImageToSync(const std::string& url, const std::filesystem::path& file);

    // Test hooks: the delay before a run starts, and the state reset between tests.
    void SetStartDelay(int milliseconds) { mStartTimer.SetPeriod(milliseconds); }
    static void ResetForTesting();

protected:
    void Event_Run() override;
    void Event_UpdateUI(const std::shared_ptr<Dictionary>& args) override;

private:
    struct Downloads;
    struct PackageSlot;

    void StartDelay();
    void RunSteps();
    void UpdateCompanies();
    bool ApplyPackage(const std::string& text);
    bool PersistRows(const std::string& table, const std::vector<Row>& rows, bool replacesMetaAndLinks);
    // Takes the built-in sizes the first sync did not send out of the offers, keeping them known
    // to the designs made on them; raises FException when the database refuses.
    void RetireBuiltInCatalogue(const std::vector<Row>& synced);
    static void StartDownload(const std::shared_ptr<Downloads>& downloads, std::string url,
                              std::filesystem::path file);

    static std::atomic<bool> sSyncing;
    static std::atomic<ProgressStates> sState;
    static std::atomic<std::int64_t> sTotalWork;
    static std::atomic<std::int64_t> sWorkDone;

    SettingsManager& mSettings;
    EventManager* mBus;
    platform::Timer mStartTimer;
    std::atomic<bool> mStarting{false};
    std::shared_ptr<Downloads> mDownloads;
    std::shared_ptr<PackageSlot> mPackage;
};
