#include "online/service/DataSyncManager.h"

#include "core/events/EventManager.h"
#include "core/events/EventRecords.h"
#include "core/files/Extensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "core/types/Guid.h"
#include "online/service/RawJSONParser.h"
#include "online/service/RestConnector.h"
#include "online/service/RestConnectorCatalogue.h"
#include "online/service/RoUser.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/BuiltInCatalogue.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/FolderItem.h"
#include "platform/HTTPSecureSocket.h"
#include "platform/Picture.h"
#include "platform/PictureHeader.h"
#include "platform/db/SQLiteDatabase.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <span>

using platform::JSONItem;

std::atomic<bool> DataSyncManager::sSyncing{false};
std::atomic<DataSyncManager::ProgressStates> DataSyncManager::sState{
    DataSyncManager::ProgressStates::Downloading};
std::atomic<std::int64_t> DataSyncManager::sTotalWork{0};
std::atomic<std::int64_t> DataSyncManager::sWorkDone{0};

struct DataSyncManager::Downloads {
    mutable std::mutex mutex;
    int running = 0;
    std::deque<std::pair<std::string, std::filesystem::path>> waiting;
};

// Filled on the main thread by the package reply, read by the run.
struct DataSyncManager::PackageSlot {
    std::mutex mutex;
    bool arrived = false;
    int status = 0;
    std::string content;
};

namespace {

constexpr const char* kCompaniesKey = "CompaniesLastUpdated";
constexpr const char* kPrintSizesKey = "PrintSizesLastUpdated";

// A time from the service in milliseconds since 1970, within the years a stored date shows (1 to
// 9999); nothing for a number beyond, whose conversion to whole seconds would overflow.
std::optional<Date> DateFromMs(double milliseconds) {
    constexpr double kEarliest = -62135596800000.0; // 0001-01-01 00:00:00
    constexpr double kLatest = 253402300799999.0;   // 9999-12-31 23:59:59.999
    if (!(milliseconds >= kEarliest && milliseconds <= kLatest))
        return std::nullopt;
    const auto whole = static_cast<std::int64_t>(milliseconds);
    return Date::FromUnixSeconds(whole >= 0 ? whole / 1000 : -((-whole + 999) / 1000));
}

std::optional<Date> ReadDatePreference(SettingsManager& settings, const char* key) {
    const Variant value = settings.GetPreference(key);
    if (value.IsNil())
        return std::nullopt;
    if (const Date* date = value.Get<Date>())
        return *date;
    return Date::FromSQLDateTimeUtc(value.ToText());
}

// The moment with its year moved to 1970 (29 February becomes 1 March).
Date InYear1970(const Date& date) {
    using namespace std::chrono;
    const auto time = sys_seconds(seconds(date.UnixSeconds()));
    const auto day = floor<days>(time);
    const year_month_day ymd(day);
    const auto moved = sys_days(year(1970) / ymd.month() / ymd.day());
    const auto normalised =
        year_month_day(moved).ok() ? moved : sys_days(year_month_day(year(1970) / ymd.month() / ymd.day()));
    return Date::FromUnixSeconds((normalised + (time - day)).time_since_epoch().count());
}

const JSONItem& Member(const JSONItem& entry, const char* key) {
    if (!entry.IsObject())
        throw FException("Catalogue entry is not an object");
    if (const JSONItem* value = entry.Find(key))
        return *value;
    throw FException(std::string("Catalogue entry without \"") + key + "\"");
}

std::string TextForm(const JSONItem& value) {
    switch (value.GetKind()) {
    case JSONItem::Kind::Null:
        return "";
    case JSONItem::Kind::Boolean:
        return value.ToBoolean() ? "True" : "False";
    case JSONItem::Kind::Real:
    case JSONItem::Kind::Integer: {
        const double number = value.ToDouble();
        if (std::floor(number) == number && std::fabs(number) < 1e15)
            return std::to_string(static_cast<std::int64_t>(number));
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
        return std::string(buffer, result.ptr);
    }
    case JSONItem::Kind::Text:
        return value.ToText();
    default:
        throw FException("Catalogue value is not a plain value");
    }
}

std::string Flag(const JSONItem& value) {
    std::string text = TextForm(value);
    for (auto& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text == "true" ? "1" : "0";
}

// A catalogue time; null is the start of 1970. A time beyond the years a date holds fails the
// package, as a malformed entry does.
Date TimeOf(const JSONItem& value) {
    if (value.IsNull())
        return Date();
    const auto date = DateFromMs(value.ToDouble());
    if (!date)
        throw FException("Catalogue time out of range: " + TextForm(value));
    return *date;
}

std::string Time(const JSONItem& value) {
    return TimeOf(value).SQLDateTimeUtc();
}

const JSONItem& List(const JSONItem& root, const char* key) {
    const JSONItem& list = Member(root, key);
    // The reader gives an empty array as an empty object.
    if (list.IsArray() || (list.IsObject() && list.Count() == 0))
        return list;
    throw FException(std::string("Catalogue package member \"") + key + "\" is not a list");
}

std::size_t Length(const JSONItem& list) {
    return list.IsArray() ? list.Count() : 0;
}

// Whether the file is missing or older than the service's copy.
bool NeedsFetch(const std::filesystem::path& file, const Date& serviceTime) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(file, error);
    if (error)
        return true;
    const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::file_clock::to_sys(written));
    return Date(system) < serviceTime;
}

std::filesystem::path DataFolder(const char* name) {
    return Extensions::CreateChildPath(DatabaseManager::Instance().AppDataFolder(), name,
                                       platform::FileAccess::OwnerOnly)
        .NativePath();
}

const std::string& IdOf(const DataSyncManager::Row& row) {
    static const std::string none;
    for (const auto& [column, value] : row)
        if (column == "Id")
            return value;
    return none;
}

// Whether a row with the row's Id is stored; nothing when the query fails.
std::optional<bool> RowStored(platform::SQLiteDatabase& db, const std::string& table,
                              const DataSyncManager::Row& row) {
    auto rs = db.SQLSelect("SELECT 1 FROM " + platform::QuoteSqlIdentifier(table) + " WHERE Id=? LIMIT 1",
                           {IdOf(row)});
    if (!rs)
        return std::nullopt;
    return !rs->AfterLastRow();
}

// The picture file of a catalogue record, named after its service id inside `folder`. Records
// whose id is no well-formed GUID are refused before they get here: ids that only have a GUID's
// group lengths may climb out of the folder ("./../../-abcd-...") or be an absolute path
// ("/tmp/abc-..."). Raises FException for one all the same.
std::filesystem::path PictureFile(const std::filesystem::path& folder, const std::string& id) {
    const auto file = Guid::IsWellFormed(id) ? platform::FolderItem(folder).Child(id + ".jpg") : std::nullopt;
    if (!file)
        throw FException("A catalogue picture was asked for an id that names no file: " + id);
    return file->NativePath();
}

// A catalogue picture of a size the program shows: one whose header declares more than any is
// shown at is refused before it is decoded, with the reason logged.
bool IsPicture(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty() || bytes.size() > DataSyncManager::kMaxCataloguePictureBytes)
        return false;
    const auto declared = platform::DeclaredPictureSize(std::span<const std::uint8_t>(bytes));
    if (declared && (declared->Width > DataSyncManager::kMaxCataloguePictureSide ||
                     declared->Height > DataSyncManager::kMaxCataloguePictureSide)) {
        AppLog::Error("DataSyncManager", "Catalogue picture refused: the picture measures " +
                                             std::to_string(declared->Width) + " x " +
                                             std::to_string(declared->Height) + " pixels");
        return false;
    }
    return platform::Picture::Decode(std::span<const std::uint8_t>(bytes)) != nullptr;
}

} // namespace

DataSyncManager::DataSyncManager(SettingsManager& settings, EventManager* bus)
    : Task("DataSyncManager"), mSettings(settings), mBus(bus), mDownloads(std::make_shared<Downloads>()),
      mPackage(std::make_shared<PackageSlot>()) {
    mStartTimer.SetMode(platform::Timer::Mode::Off);
    mStartTimer.SetPeriod(10);
    mStartTimer.SetAction([this] { StartDelay(); });
}

DataSyncManager::~DataSyncManager() {
    mStartTimer.SetMode(platform::Timer::Mode::Off);
    StopAndWait();
}

void DataSyncManager::ResetForTesting() {
    sSyncing = false;
    sState = ProgressStates::Downloading;
    sTotalWork = 0;
    sWorkDone = 0;
}

void DataSyncManager::StartSync() {
    // A run that is starting but has not yet set Syncing counts as running.
    if (sSyncing || mStarting)
        return;
    mStartTimer.SetMode(platform::Timer::Mode::Single);
}

void DataSyncManager::StartDelay() {
    if (sSyncing || mStarting.exchange(true))
        return;
    Run();
}

void DataSyncManager::Event_UpdateUI(const std::shared_ptr<Dictionary>& args) {
    if (args && args->HasKey("started") && OnSyncStarted)
        OnSyncStarted();
}

double DataSyncManager::TotalProgressEstimate() {
    const auto total = sTotalWork.load();
    const double ratio = total > 0 ? static_cast<double>(sWorkDone.load()) / static_cast<double>(total) : 0.0;
    switch (sState.load()) {
    case ProgressStates::Downloading:
        return 0.1 * ratio;
    case ProgressStates::Unpacking:
        return 0.1 + 0.6 * ratio;
    case ProgressStates::Saving:
        return 0.7 + 0.3 * ratio;
    default:
        return 1.0;
    }
}

void DataSyncManager::JSONUpdate(std::int64_t position, std::int64_t total) {
    sTotalWork = total;
    sWorkDone = position;
}

std::optional<Date> DataSyncManager::CompaniesLastUpdated() const {
    return ReadDatePreference(mSettings, kCompaniesKey);
}

void DataSyncManager::SetCompaniesLastUpdated(const Date& date) {
    mSettings.SetPreference(kCompaniesKey, Variant(date.SQLDateTimeUtc()));
}

void DataSyncManager::SetPrintSizesLastUpdated(const Date& date) {
    mSettings.SetPreference(kPrintSizesKey, Variant(date.SQLDateTimeUtc()));
}

Date DataSyncManager::PrintSizesLastUpdated() const {
    Date date = ReadDatePreference(mSettings, kPrintSizesKey).value_or(InYear1970(Date::Now()));
    auto& engine = mSettings.Engine();
    const auto db = engine.Access().AppDataDb();
    if (!db)
        return date;
    try {
        DatabaseTransaction transaction(engine, db);
        auto rs = transaction.Database().SQLSelect(
            "SELECT Id FROM PrintSize WHERE VendorId = ? AND Name NOT LIKE 'Custom %' LIMIT 1",
            {Guid::EmptyGuid()});
        const bool orphan = rs && !rs->AfterLastRow();
        rs.reset();
        transaction.Commit();
        if (orphan)
            date = InYear1970(date);
    } catch (const FException&) {
        // An unreachable database leaves the stored date.
    }
    return date;
}

std::vector<std::shared_ptr<RoUser>> DataSyncManager::GetCompanyUpdates(const std::optional<Date>& since) {
    std::vector<std::shared_ptr<RoUser>> users;
    const auto reply =
        since ? RestConnector::GetPartnerCompaniesSince(*since) : RestConnector::GetPartnerCompanies();
    if (!reply || !reply->IsArray())
        return users;
    for (std::size_t i = 0; i < reply->Count(); ++i) {
        if (!reply->At(i).IsObject())
            continue;
        auto user = std::make_shared<RoUser>();
        user->FromJSON(reply->At(i));
        users.push_back(std::move(user));
        platform::YieldToNextThread();
    }
    return users;
}

bool DataSyncManager::InsertFromDict(platform::SQLiteDatabase& db, const std::string& table, const Row& row) {
    std::string columns;
    std::string marks;
    std::vector<platform::SqlValue> values;
    for (const auto& [column, value] : row) {
        if (!columns.empty()) {
            columns += ',';
            marks += ',';
        }
        columns += platform::QuoteSqlIdentifier(column);
        marks += '?';
        values.emplace_back(value);
    }
    return db.SQLExecute("INSERT OR REPLACE INTO " + platform::QuoteSqlIdentifier(table) + " (" + columns +
                             ") VALUES (" + marks + ");",
                         values);
}

bool DataSyncManager::UpdateFromDict(platform::SQLiteDatabase& db, const std::string& table,
                                     const std::string& keyColumn, const Row& row) {
    std::string assignments;
    std::vector<platform::SqlValue> values;
    std::string key;
    for (const auto& [column, value] : row) {
        if (column == keyColumn) {
            key = value;
            continue;
        }
        if (!assignments.empty())
            assignments += ',';
        assignments += platform::QuoteSqlIdentifier(column);
        assignments += "=?";
        values.emplace_back(value);
    }
    values.emplace_back(key);
    return db.SQLExecute("UPDATE " + platform::QuoteSqlIdentifier(table) + " SET " + assignments + " WHERE " +
                             platform::QuoteSqlIdentifier(keyColumn) + "=?;",
                         values);
}

bool DataSyncManager::DeleteMetaAndLinks(platform::SQLiteDatabase& db, const std::string& productId) {
    bool deleted = true;
    if (!db.SQLExecute("DELETE FROM ProductMeta WHERE ProductId=?", {productId})) {
        AppLog::Error(this, "DB Error on deleting ProductMeta during sync: " + db.ErrorMessage());
        deleted = false;
    }
    if (!db.SQLExecute("DELETE FROM ProductLink WHERE ProductA=?", {productId})) {
        AppLog::Error(this, "DB Error on deleting ProductLinks during sync: " + db.ErrorMessage());
        deleted = false;
    }
    return deleted;
}

int DataSyncManager::DownloadsInProgress() const {
    std::lock_guard lock(mDownloads->mutex);
    return mDownloads->running;
}

std::size_t DataSyncManager::WaitingDownloads() const {
    std::lock_guard lock(mDownloads->mutex);
    return mDownloads->waiting.size();
}

bool DataSyncManager::DownloadImageToSync(const std::string& url, const std::filesystem::path& file) {
    const auto picture = RestConnector::DownloadS3Image(
        url, {kMaxCataloguePictureBytes, kMaxCataloguePictureSide, kMaxCataloguePictureSide});
    // Saving writes beside the file and renames, so a failed save keeps the old picture.
    return picture && picture->Save(platform::FolderItem(file), platform::Picture::FileFormat::JPEG, 100);
}

void DataSyncManager::DownloadImageTo(const std::string& url, const std::filesystem::path& file) {
    {
        std::lock_guard lock(mDownloads->mutex);
        if (mDownloads->running >= kMaxDownloads) {
            mDownloads->waiting.emplace_back(url, file);
            return;
        }
        ++mDownloads->running;
    }
    StartDownload(mDownloads, url, file);
}

// Each finished request takes the most recently queued picture, or ends. The reply goes to a
// temporary file beside the target, which replaces the target only when it is a picture.
void DataSyncManager::StartDownload(const std::shared_ptr<Downloads>& downloads, std::string url,
                                    std::filesystem::path file) {
    auto partial = file;
    partial += ".download";
    platform::GetToFileAsync(
        url, {}, kImageTimeout, RestConnector::kPictureFileLimits, partial.string(),
        [downloads, file, partial](platform::HTTPResult result) {
            std::error_code error;
            if (result.Status != 200) {
                AppLog::Error("DataSyncManager", "Image not HTTP 200: " + std::to_string(result.Status) +
                                                     ", Sock ErrCode: " + result.Error);
                std::filesystem::remove(partial, error);
            } else if (!IsPicture(partial)) {
                AppLog::Error("DataSyncManager", "Image is no picture: " + file.string());
                std::filesystem::remove(partial, error);
            } else {
                std::filesystem::rename(partial, file, error);
            }
            std::pair<std::string, std::filesystem::path> next;
            {
                std::lock_guard lock(downloads->mutex);
                if (downloads->waiting.empty()) {
                    --downloads->running;
                    return;
                }
                next = std::move(downloads->waiting.back());
                downloads->waiting.pop_back();
            }
            StartDownload(downloads, std::move(next.first), std::move(next.second));
        });
}

void DataSyncManager::Event_Run() {
    sSyncing = true;
    mStarting = false;
    try {
        RunSteps();
    } catch (const ThreadEndException&) {
        sSyncing = false;
        sState = ProgressStates::Finished;
        throw;
    } catch (const std::exception& error) {
        AppLog::Error(this, error.what());
        sState = ProgressStates::Finished;
    }
    sSyncing = false;
}

void DataSyncManager::RunSteps() {
    UpdateUI({Pair{"started", true}});
    sState = ProgressStates::Downloading;
    sTotalWork = 0;
    sWorkDone = 0;

    auto slot = mPackage;
    {
        std::lock_guard lock(slot->mutex);
        slot->arrived = false;
        slot->content.clear();
    }
    RestConnector::RequestDataSyncPackage(PrintSizesLastUpdated(),
                                          [slot](int status, const std::string& content) {
                                              std::lock_guard lock(slot->mutex);
                                              slot->arrived = true;
                                              slot->status = status;
                                              slot->content = content;
                                          });

    UpdateCompanies();

    std::string package;
    for (;;) {
        {
            std::lock_guard lock(slot->mutex);
            if (slot->arrived) {
                if (slot->status == 200 && !slot->content.empty())
                    package = std::move(slot->content);
                slot->content.clear();
                break;
            }
        }
        Sleep(20);
    }
    if (package.empty()) {
        AppLog::Info(this, "DataSyncPackage not received");
        return; // CurrentState stays Downloading
    }
    const bool applied = ApplyPackage(package);
    // Even a package written only in part may have changed sizes that were looked up before.
    mSettings.NoteCatalogueChanged();
    if (!applied) {
        sState = ProgressStates::Finished;
        return;
    }
    if (mBus)
        mBus->FireAsync(std::make_shared<DataSyncEvent>(DataSyncEvent::DataTypeEnum::SyncFinished));
    SetPrintSizesLastUpdated(Date::Now());
    sState = ProgressStates::Finished;
}

void DataSyncManager::UpdateCompanies() {
    const auto since = CompaniesLastUpdated();
    const auto folder = DataFolder("DirectLogos");
    for (const auto& user : GetCompanyUpdates(since)) {
        // An id names the lab's logo file, here and in the wizards that show it.
        if (!Guid::IsWellFormed(user->Id)) {
            AppLog::Error(this, "Partner lab with an invalid id skipped: " + user->Id);
            continue;
        }
        const auto created = DateFromMs(static_cast<double>(user->CreatedDate));
        const auto modified = DateFromMs(static_cast<double>(user->LastModified));
        if (!created || !modified) {
            AppLog::Error(this, "Partner lab with a time out of range skipped: " + user->Id);
            continue;
        }
        Company company{mSettings.Engine(), Guid(user->Id)};
        company.Name = user->CompanyName;
        company.CreatedDate = *created;
        company.LastModified = *modified;
        company.Active = user->Active;
        company.Direct = user->Direct;
        company.ImageUrl = user->ProfileImageUrl;
        company.Save(SaveFlags::Forward);
        if (!user->ProfileImageUrl.empty()) {
            const auto file = PictureFile(folder, user->Id);
            if (NeedsFetch(file, *modified))
                DownloadImageTo(user->ProfileImageUrl, file);
        }
        platform::YieldToNextThread();
    }
    if (mBus)
        mBus->FireAsync(std::make_shared<DataSyncEvent>(DataSyncEvent::DataTypeEnum::SyncStarted));
    // Only after the labs were read and saved, so a failure asks for the same changes again.
    SetCompaniesLastUpdated(Date::Now());
}

DataSyncManager::PackageContents DataSyncManager::ReadPackage(const JSONItem& root,
                                                              const std::filesystem::path& templates) {
    if (!root.IsObject())
        throw FException("The catalogue package is not a JSON object");
    const JSONItem& products = List(root, "productList");
    const JSONItem& sizes = List(root, "productSizeList");
    const JSONItem& links = List(root, "productLinkList");
    const JSONItem& metas = List(root, "productMetaList");

    std::map<std::string, const JSONItem*> sizeIndex;
    for (std::size_t i = 0; i < Length(sizes); ++i)
        sizeIndex[TextForm(Member(sizes.At(i), "productId"))] = &sizes.At(i);

    sState = ProgressStates::Saving;
    sTotalWork = static_cast<std::int64_t>(3 * Length(products) + 2 * Length(links) + 2 * Length(metas));
    sWorkDone = 0;

    PackageContents contents;
    for (std::size_t i = 0; i < Length(products); ++i) {
        const JSONItem& m = products.At(i);
        const std::string id = TextForm(Member(m, "id"));
        // The id names the product's picture, here and in the wizards that show it.
        if (!Guid::IsWellFormed(id)) {
            AppLog::Error("DataSyncManager", "Product with an invalid id skipped: " + id);
            sWorkDone += 3; // its marshalling and its row
            continue;
        }
        Row row = {{"Id", id},
                   {"VendorId", TextForm(Member(m, "vendorId"))},
                   {"Name", TextForm(Member(m, "name"))},
                   {"Description", TextForm(Member(m, "description"))},
                   {"LastModified", Time(Member(m, "lastModified"))},
                   {"Active", Flag(Member(m, "active"))},
                   {"Direct", Flag(Member(m, "direct"))},
                   {"ThumbUrl", TextForm(Member(m, "thumbUrl"))},
                   {"FileUrl", TextForm(Member(m, "fileUrl"))},
                   {"GroupTag", TextForm(Member(m, "groupTag"))},
                   {"ProductType", TextForm(Member(m, "productType"))}};
        if (auto found = sizeIndex.find(id); found != sizeIndex.end()) {
            const JSONItem& s = *found->second;
            for (const auto& [key, column] : {std::pair{"units", "Units"},
                                              {"width", "Width"},
                                              {"height", "Height"},
                                              {"dpi", "Dpi"},
                                              {"innerBleed", "InnerBleed"},
                                              {"outerBleed", "OuterBleed"},
                                              {"colorSpace", "ColorSpace"},
                                              {"singleWidth", "SingleWidth"},
                                              {"singleHeight", "SingleHeight"},
                                              {"minPages", "MinPages"},
                                              {"maxPages", "MaxPages"},
                                              {"rotation", "Rotation"}})
                row.emplace_back(column, TextForm(Member(s, key)));
            row.emplace_back("SingleFirstLast", Flag(Member(s, "singleFirstLast")));
            row.emplace_back("ExportAsSplits", Flag(Member(s, "exportAsSplits")));
        }
        contents.PrintSizes.push_back(std::move(row));
        ++sWorkDone;
        const std::string fileUrl = TextForm(Member(m, "fileUrl"));
        const auto file = PictureFile(templates, id);
        if (fileUrl.empty())
            contents.Removals.push_back(file);
        else if (NeedsFetch(file, TimeOf(Member(m, "fileLastModified"))))
            contents.Downloads.emplace_back(fileUrl, file);
        ++sWorkDone;
        platform::YieldToNextThread();
    }

    for (std::size_t i = 0; i < Length(links); ++i) {
        const JSONItem& l = links.At(i);
        contents.Links.push_back({{"Id", TextForm(Member(l, "id"))},
                                  {"LinkType", TextForm(Member(l, "linkType"))},
                                  {"ProductA", TextForm(Member(l, "productA"))},
                                  {"ProductB", TextForm(Member(l, "productB"))}});
        ++sWorkDone;
    }

    for (std::size_t i = 0; i < Length(metas); ++i) {
        const JSONItem& e = metas.At(i);
        contents.Metas.push_back({{"Id", TextForm(Member(e, "id"))},
                                  {"ProductId", TextForm(Member(e, "productId"))},
                                  {"FieldName", TextForm(Member(e, "metaKey"))},
                                  {"ValueType", TextForm(Member(e, "valueType"))},
                                  {"BoolVal", TextForm(Member(e, "boolVal"))},
                                  {"StringVal", TextForm(Member(e, "stringVal"))},
                                  {"IntVal", TextForm(Member(e, "intVal"))},
                                  {"DblVal", TextForm(Member(e, "doubleVal"))},
                                  {"DateVal", Time(Member(e, "dateVal"))},
                                  {"BigDecVal", TextForm(Member(e, "bigDecVal"))}});
        ++sWorkDone;
    }
    return contents;
}

bool DataSyncManager::ApplyPackage(const std::string& text) {
    sState = ProgressStates::Unpacking;
    const auto root = RawJSONParser::Parse(text, &DataSyncManager::JSONUpdate);
    if (!root)
        throw FException("The catalogue package is not a JSON object");
    const PackageContents contents = ReadPackage(*root, DataFolder("Templates"));
    // The rows of each table are written after those of the one before: a table's failure
    // does not stop the next, but the run reports itself incomplete.
    for (const auto& file : contents.Removals) {
        std::error_code error;
        std::filesystem::remove(file, error);
    }
    // No sync has completed yet: the package is the whole catalogue, which replaces the built-in
    // one a new installation started with.
    const bool firstSync = !ReadDatePreference(mSettings, kPrintSizesKey);
    bool complete = PersistRows("PrintSize", contents.PrintSizes, true);
    complete = PersistRows("ProductLink", contents.Links, false) && complete;
    complete = PersistRows("ProductMeta", contents.Metas, false) && complete;
    if (complete && firstSync && !contents.PrintSizes.empty())
        RetireBuiltInCatalogue(contents.PrintSizes);

    AppLog::Info(this, "Running " + std::to_string(contents.Downloads.size()) + " delayed downloads");
    for (const auto& [url, file] : contents.Downloads)
        DownloadImageTo(url, file);
    return complete;
}

void DataSyncManager::RetireBuiltInCatalogue(const std::vector<Row>& synced) {
    std::set<std::string> retired = BuiltInCatalogue::FreshSizeIds();
    for (const auto& row : synced)
        retired.erase(IdOf(row));
    // Retired, not deleted: albums and galleries of any project, open or not, may be designed on
    // a built-in size, and keep its name, sizes and prices. The wizards offer active sizes only,
    // and a lab only while it has one, so the built-in labs leave the offers with their sizes.
    auto& engine = mSettings.Engine();
    DatabaseTransaction transaction(engine, engine.Access().AppDataDb());
    auto& database = transaction.Database();
    for (const auto& id : retired)
        if (!database.SQLExecute("UPDATE PrintSize SET Active = 0 WHERE Id = ?", {id}))
            throw FException("Unable to retire the built-in print sizes: " + database.ErrorMessage());
    transaction.Commit();
    AppLog::Info(this, "The built-in print-lab catalogue was replaced by the service's");
}

// Writes the rows in transactions of at most kBatchSize. A row replaces a stored row with its Id
// whole. With `replacesMetaAndLinks`, a product that was stored already also loses its metadata
// and the links that start at it: the package carries the current ones, written after it, so
// ones the service dropped do not linger. A batch with a row that cannot be written is rolled
// back whole, removals included; false then, so the run does not move its date on.
bool DataSyncManager::PersistRows(const std::string& table, const std::vector<Row>& rows,
                                  bool replacesMetaAndLinks) {
    auto& engine = mSettings.Engine();
    const auto db = engine.Access().AppDataDb();
    if (!db)
        throw FException("The application database is not open");
    bool complete = true;
    for (std::size_t start = 0; start < rows.size(); start += kBatchSize) {
        const std::size_t end = std::min(rows.size(), start + kBatchSize);
        std::size_t next = start;
        bool batchFailed = false;
        {
            DatabaseTransaction transaction(engine, db);
            auto& database = transaction.Database();
            while (next < end && !batchFailed) {
                const Row& row = rows[next++];
                const std::optional<bool> stored =
                    replacesMetaAndLinks ? RowStored(database, table, row) : std::optional<bool>(false);
                if (!stored || !InsertFromDict(database, table, row)) {
                    AppLog::Error(this, "Unable to persist " + table + ": " + database.ErrorMessage());
                    batchFailed = true;
                } else if (*stored && !DeleteMetaAndLinks(database, IdOf(row))) {
                    batchFailed = true;
                }
                ++sWorkDone;
            }
            if (!batchFailed) {
                try {
                    transaction.Commit();
                } catch (const FException&) {
                    batchFailed = true;
                }
            }
        } // leaving the scope without a commit rolls the batch back
        if (batchFailed) {
            complete = false;
            sWorkDone += static_cast<std::int64_t>(end - next); // keep the estimate moving
        }
        platform::YieldToNextThread();
    }
    return complete;
}
