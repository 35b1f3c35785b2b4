#include "model/catalogue/KeywordManager.h"

#include "core/events/EventManager.h"
#include "core/events/EventRecords.h"
#include "core/extensions/ImageRecordExtensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "core/types/TextCompare.h"
#include "model/project/ProjectContext.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/databases/ProjectModelAccess.h"
#include "persistence/engine/DirectSql.h"
#include "persistence/settings/BuiltInKeywords.h"
#include "platform/db/RecordSet.h"

#include <algorithm>
#include <exception>
#include <map>

namespace {

std::unique_ptr<KeywordManager>& TheManager() {
    static std::unique_ptr<KeywordManager> manager;
    return manager;
}

// The engine the application named for the one manager.
PersistenceManager*& KeywordsEngine() {
    static PersistenceManager* engine = nullptr;
    return engine;
}

// Categories and keywords in the order of their assignment rows, which is the order the shipped
// content and the keyword panel wrote them.
constexpr const char* kCatalogueSelect =
    "SELECT kc.Id, kc.Name, kc.Description, k.Id, k.Name, k.Description, k.Editable "
    "FROM KeywordCategory kc JOIN KeywordCategoryAssignment kca ON kc.Id = kca.CategoryId "
    "JOIN Keywords k ON kca.KeywordId = k.Id ORDER BY kca.rowid";

constexpr const char* kKeywordManagerSender = "KeywordManager";
constexpr bool kAppDb = false;

std::shared_ptr<Keyword> FindByName(const KeywordManager::KeywordList& keywords, const std::string& name) {
    const auto found = std::find_if(keywords.begin(), keywords.end(), [&](const auto& keyword) {
        return EqualsIgnoringCase(keyword->Name, name);
    });
    return found == keywords.end() ? nullptr : *found;
}

} // namespace

void KeywordManager::MakeWith(PersistenceManager& engine) {
    KeywordsEngine() = &engine;
}

KeywordManager& KeywordManager::Instance() {
    auto& manager = TheManager();
    if (!manager) {
        if (KeywordsEngine() == nullptr)
            throw FException("The keyword catalogue was not given the storage engine it is stored through");
        manager.reset(new KeywordManager(*KeywordsEngine()));
    }
    return *manager;
}

void KeywordManager::ResetInstance() {
    TheManager().reset();
}

KeywordManager::KeywordManager(PersistenceManager& engine) : mEngine(engine) {
    // The project loader and the image tests reach the catalogue through these two hooks.
    SetKeywordTranslator([this](const Guid& id) -> std::shared_ptr<PersistentObject> {
        return TranslateToManagedKeyword(id);
    });
    Extensions::SetManagedKeywordLookup([this](Extensions::ManagedKeyword kind) -> std::optional<Guid> {
        std::shared_ptr<Keyword> keyword;
        switch (kind) {
        case Extensions::ManagedKeyword::Cover:
            keyword = CoverKeyword();
            break;
        case Extensions::ManagedKeyword::MainImage:
            keyword = MainImageKeyword();
            break;
        case Extensions::ManagedKeyword::Panorama:
            keyword = PanoramaKeyword();
            break;
        }
        return keyword ? std::optional<Guid>(keyword->Id()) : std::nullopt;
    });
    if (auto* bus = EventManager::Current()) {
        bus->AddEventListener(EventListener(
                                  EventIds::kProjectUnloading,
                                  [this](const auto& e) { OnProjectUnloading(e); }, mListenerToken),
                              false);
        bus->AddEventListener(EventListener(
                                  EventIds::kUserDataImported,
                                  [this](const auto& e) { OnUserDataImported(e); }, mListenerToken),
                              false);
    }
}

KeywordManager::~KeywordManager() {
    SetKeywordTranslator({});
    Extensions::SetManagedKeywordLookup({});
}

std::shared_ptr<const KeywordManager::Catalogue> KeywordManager::Snapshot() const {
    std::lock_guard guard(mMutex);
    return mCatalogue;
}

KeywordManager::CategoryList KeywordManager::Categories() const {
    return Snapshot()->categories;
}

KeywordManager::KeywordList KeywordManager::Keywords() const {
    return Snapshot()->keywords;
}

void KeywordManager::Publish(CategoryList categories, bool forgetDesignKeywords) {
    auto catalogue = std::make_shared<Catalogue>();
    catalogue->categories = std::move(categories);
    for (const auto& category : catalogue->categories)
        catalogue->keywords.insert(catalogue->keywords.end(), category->Keywords.begin(),
                                   category->Keywords.end());
    std::lock_guard guard(mMutex);
    mCatalogue = std::move(catalogue);
    if (forgetDesignKeywords) {
        mCoverKeyword.reset();
        mMainImageKeyword.reset();
        mPanoramaKeyword.reset();
    }
}

KeywordManager::CategoryList KeywordManager::ReadFromDB() {
    return ReadCatalogue().value_or(CategoryList());
}

std::optional<KeywordManager::CategoryList> KeywordManager::ReadCatalogue() {
    CategoryList categories;
    bool read = false;
    try {
        DirectSql::RunOnDatabase(
            mEngine, kAppDb, kKeywordManagerSender, kCouldNotConnectAppDb, [&](platform::SQLiteDatabase& db) {
                std::map<std::string, std::shared_ptr<KeywordCategory>> byId;
                auto rs = db.SQLSelect(kCatalogueSelect);
                // The connection did its part even when the select failed.
                mInitialized = true;
                if (DirectSql::LogDatabaseError(db, kKeywordManagerSender, kKeywordsError))
                    return;
                for (; rs && !rs->AfterLastRow(); rs->MoveNext()) {
                    const std::string categoryId = rs->IdxField(1)->StringValue();
                    auto keyword = std::make_shared<Keyword>(mEngine, Guid(rs->IdxField(4)->StringValue()));
                    keyword->Name = rs->IdxField(5)->StringValue();
                    keyword->Description = rs->IdxField(6)->StringValue();
                    // A NULL keeps the column's default.
                    if (const auto* editable = rs->IdxField(7); !editable->IsNull())
                        keyword->Editable = editable->BooleanValue();
                    auto& category = byId[categoryId];
                    if (!category) {
                        category = std::make_shared<KeywordCategory>(mEngine, Guid(categoryId));
                        category->Name = rs->IdxField(2)->StringValue();
                        category->Description = rs->IdxField(3)->StringValue();
                        categories.push_back(category);
                    }
                    category->AddKeyword(std::move(keyword));
                }
                read = true;
            });
    } catch (const FException& error) {
        // The lock could not be had in time; nothing was read.
        AppLog::Error(kKeywordManagerSender, kKeywordsError + std::string(error.what()));
    }
    if (!read)
        return std::nullopt;
    return categories;
}

void KeywordManager::Refresh() {
    // A catalogue that cannot be read leaves the one held: images keep comparing with the
    // keywords they carry, and a lookup never finds an empty catalogue in its place.
    if (auto categories = ReadCatalogue())
        Publish(std::move(*categories), true);
    if (const auto* project = ProjectContext::Current())
        RefreshImageKeywords(project->Images());
    FireKeywordsRefreshed();
}

void KeywordManager::Reset() {
    std::exception_ptr failure;
    DirectSql::RunOnDatabase(
        mEngine, kAppDb, kKeywordManagerSender, kCouldNotConnectAppDb, [&](platform::SQLiteDatabase& db) {
            try {
                // The shipped content replaces the three tables as a whole or not at all: a failure
                // half-way must not leave the photographer with part of a catalogue.
                platform::SqlTransaction transaction(db);
                bool written = transaction.Active();
                if (written) {
                    DatabaseManager::Instance().PopulateKeywordData(db);
                    written = transaction.Commit();
                }
                if (!written) {
                    DirectSql::LogDatabaseError(db, kKeywordManagerSender, kKeywordsError);
                    throw FException("Could not reset the keywords: " + db.ErrorMessage());
                }
            } catch (...) {
                failure = std::current_exception();
            }
        });
    // Reaches the caller once the lock is left and the connection closed.
    if (failure)
        std::rethrow_exception(failure);
    // The design keywords found before stay cached: images keep the keyword objects they hold
    // until the next refresh, and the cached objects are the ones they compare with.
    if (auto categories = ReadCatalogue())
        Publish(std::move(*categories), false);
    FireKeywordsRefreshed();
}

void KeywordManager::FireKeywordsRefreshed() {
    if (auto* bus = EventManager::Current())
        bus->FireEvent(std::make_shared<KeywordsRefreshedEvent>());
}

KeywordManager::KeywordList KeywordManager::GetAllKeywords() const {
    KeywordList keywords;
    // Held for the whole loop: a refresh on another thread may let go of it meanwhile.
    const auto catalogue = Snapshot();
    for (const auto& category : catalogue->categories)
        keywords.insert(keywords.end(), category->Keywords.begin(), category->Keywords.end());
    return keywords;
}

std::shared_ptr<KeywordCategory> KeywordManager::GetKeywordCategory(const Guid& id) const {
    const auto catalogue = Snapshot();
    const auto found = std::find_if(catalogue->categories.begin(), catalogue->categories.end(),
                                    [&](const auto& category) { return category->Id() == id; });
    return found == catalogue->categories.end() ? nullptr : *found;
}

std::shared_ptr<KeywordCategory> KeywordManager::GetKeywordCategory(const std::string& name) const {
    const auto catalogue = Snapshot();
    const auto found =
        std::find_if(catalogue->categories.begin(), catalogue->categories.end(),
                     [&](const auto& category) { return EqualsIgnoringCase(category->Name, name); });
    return found == catalogue->categories.end() ? nullptr : *found;
}

std::shared_ptr<Keyword> KeywordManager::TranslateToManagedKeyword(const Guid& id) const {
    const auto catalogue = Snapshot();
    const auto found = std::find_if(catalogue->keywords.begin(), catalogue->keywords.end(),
                                    [&](const auto& keyword) { return keyword->Id() == id; });
    return found == catalogue->keywords.end() ? nullptr : *found;
}

std::shared_ptr<Keyword> KeywordManager::TranslateToManagedKeyword(const std::string& name) const {
    return FindByName(Snapshot()->keywords, name);
}

bool KeywordManager::IsManageKeyword(const std::string& name) const {
    return TranslateToManagedKeyword(name) != nullptr;
}

std::shared_ptr<Keyword> KeywordManager::Design(DesignKeyword kind) const {
    // Looked up and cached under the same lock that publishes a catalogue and empties the
    // caches, so a refresh on another thread can never leave an old keyword cached.
    std::lock_guard guard(mMutex);
    auto& cache = kind == DesignKeyword::Cover       ? mCoverKeyword
                  : kind == DesignKeyword::MainImage ? mMainImageKeyword
                                                     : mPanoramaKeyword;
    if (!cache) {
        // By the shipped Id, not by name: a photographer who renamed "Panorama" in another
        // language still marks panoramas with it, and a keyword he named "Panorama" marks none.
        const Guid id(DesignKeywordId(kind));
        const auto& keywords = mCatalogue->keywords;
        const auto found = std::find_if(keywords.begin(), keywords.end(),
                                        [&](const auto& keyword) { return keyword->Id() == id; });
        if (found != keywords.end())
            cache = *found;
    }
    return cache;
}

const char* KeywordManager::DesignKeywordId(DesignKeyword kind) {
    return kind == DesignKeyword::Cover       ? BuiltInKeywords::kCoverPhotoId
           : kind == DesignKeyword::MainImage ? BuiltInKeywords::kMainImageId
                                              : BuiltInKeywords::kPanoramaId;
}

bool KeywordManager::RenameKeyword(const std::shared_ptr<Keyword>& keyword, const std::string& name) {
    // The design keywords and the other shipped keywords stored as not editable keep their
    // names: automatic design and the image files of other projects know them by those.
    if (!keyword || !keyword->Editable)
        return false;
    keyword->Name = name;
    keyword->Save(SaveFlags::None);
    return true;
}

std::shared_ptr<Keyword> KeywordManager::CoverKeyword() const {
    return Design(DesignKeyword::Cover);
}

std::shared_ptr<Keyword> KeywordManager::MainImageKeyword() const {
    return Design(DesignKeyword::MainImage);
}

std::shared_ptr<Keyword> KeywordManager::PanoramaKeyword() const {
    return Design(DesignKeyword::Panorama);
}

void KeywordManager::OnProjectUnloading(const std::shared_ptr<EventObject>&) {
    // The catalogue is the application's, not the project's: only the flag goes.
    mInitialized = false;
}

void KeywordManager::OnUserDataImported(const std::shared_ptr<EventObject>&) {
    Refresh();
}
