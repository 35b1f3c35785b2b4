#pragma once
// The keyword catalogue in memory, one for the whole run, and the keywords each image of the
// open project carries.
//
// The catalogue is read from the application database when a project is created or opened,
// after a user-data import, and when the photographer resets it to the shipped keywords. Three
// of its keywords mark the cover photo, the main images and the panoramas for automatic
// design; an image in no group that receives one of them is put into a group of its own.
//
// Lookups also run on the metadata task's thread. The catalogue is published as one immutable
// snapshot, so a lookup sees the catalogue before or after a refresh, never a mixture.
#include "core/types/Guid.h"
#include "model/catalogue/Keyword.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class EventObject;
class Image;
class PersistenceManager;
namespace platform {
class SQLiteDatabase;
}

class KeywordManager {
public:
    using CategoryList = std::vector<std::shared_ptr<KeywordCategory>>;
    using KeywordList = std::vector<std::shared_ptr<Keyword>>;

    // The names of the design keywords.
    inline static constexpr const char* kCoverPhoto = "Cover Photo";
    inline static constexpr const char* kMainImage = "Main Image";
    inline static constexpr const char* kPanorama = "Panorama";

    inline static constexpr const char* kCouldNotConnectAppDb =
        "Could not connect to the application database";
    inline static constexpr const char* kKeywordsError = "Keywords: ";
    inline static constexpr const char* kClearingKeywordsError = "Clearing Keywords: ";
    inline static constexpr const char* kTheKeywordsOf = "the keywords of {0}";
    inline static constexpr const char* kTheDesignKeywords = "the removal of the design keywords";
    inline static constexpr const char* kCouldNotLoadKeywords = "Could not load keywords for image";
    inline static constexpr const char* kCouldNotConnectProjectDb = "Could not connect to project database";
    inline static constexpr const char* kCouldNotConnectProjectDarabase =
        "Could not connect to project darabase";
    inline static constexpr const char* kCouldNotRefreshKeywords = "Could Not Refresh Keywords From Project ";

    // The application names the storage engine the one manager is made with at start-up, before
    // it is first asked for.
    static void MakeWith(PersistenceManager& engine);
    // Made on first use with the engine MakeWith named (FException when none was named); listens
    // on the application's event bus from then on.
    static KeywordManager& Instance();
    // Tests: forgets the manager (and its hooks and listeners), so the next Instance() makes a
    // fresh one.
    static void ResetInstance();

    virtual ~KeywordManager();

    // The storage engine the catalogue (in the application database) and the images' keywords
    // (in the open project's) are read and written through.
    PersistenceManager& Engine() const { return mEngine; }
    KeywordManager(const KeywordManager&) = delete;
    KeywordManager& operator=(const KeywordManager&) = delete;

    // The categories of the last catalogue read.
    CategoryList Categories() const;
    // Every keyword of Categories, category by category, each in its order.
    KeywordList Keywords() const;
    // True after a catalogue read that reached the database; false again once a project unloads.
    bool Initialized() const { return mInitialized.load(); }

    // The whole catalogue from the application database; an empty list when the database cannot
    // be read (logged). Changes nothing held.
    virtual CategoryList ReadFromDB();
    // Reads the catalogue again (a catalogue that cannot be read keeps the one held), forgets the design
    // keywords found so far, refreshes the keywords of the open project's images and announces the change
    // (event 32).
    virtual void Refresh();
    // Rewrites the catalogue tables with the shipped keywords, reads them and announces the
    // change. The design keywords found before stay until the next Refresh. Raises what writing
    // the shipped keywords raises, after which nothing was changed.
    virtual void Reset();

    // A new list each call: changing it changes nothing held.
    virtual KeywordList GetAllKeywords() const;
    virtual std::shared_ptr<KeywordCategory> GetKeywordCategory(const Guid& id) const;
    // Letter case ignored; nothing trimmed.
    virtual std::shared_ptr<KeywordCategory> GetKeywordCategory(const std::string& name) const;
    // The first keyword of Keywords with that Id, or nullptr.
    virtual std::shared_ptr<Keyword> TranslateToManagedKeyword(const Guid& id) const;
    // The first keyword of Keywords with that name, letter case ignored, or nullptr.
    virtual std::shared_ptr<Keyword> TranslateToManagedKeyword(const std::string& name) const;
    virtual bool IsManageKeyword(const std::string& name) const;
    // The keyword panel's rename: names the keyword and saves it. False, changing nothing, for
    // nullptr and for a keyword stored as not editable (the design keywords).
    virtual bool RenameKeyword(const std::shared_ptr<Keyword>& keyword, const std::string& name);

    // The design keywords, found by their shipped Ids whatever their names; nullptr while the
    // catalogue lacks one (looked for again on the next call).
    std::shared_ptr<Keyword> CoverKeyword() const;
    std::shared_ptr<Keyword> MainImageKeyword() const;
    std::shared_ptr<Keyword> PanoramaKeyword() const;

    // Image keywords. Failures of the project database are logged, never raised; the writes answer
    // whether they were stored, so that their caller can tell the photographer.
    // Replaces the image's keywords by those stored for it; promotes the image to a group of
    // its own when one of them is a design keyword.
    virtual void LoadImageKeywords(Image& image);
    // Replaces the keywords of each given image that has stored keywords, from one query over
    // the whole project; the others keep theirs. Nothing without an open project.
    virtual void RefreshImageKeywords(const std::vector<std::shared_ptr<Image>>& images);
    // Rewrites the image's stored keywords from its lists (catalogue keywords and file keywords),
    // all or nothing; a write the file refuses is kept until it takes it (DirectSql::Write). False
    // (logged) when they are neither stored nor kept.
    virtual bool SaveImageKeywords(Image& image);
    // The image's catalogue keyword rows, replacing its old ones, on `db` inside the caller's
    // transaction (a new image's, written with its record). Raises FException when one is
    // refused, so that the transaction rolls back whole. Any thread: the catalogue is not read.
    static void WriteKeywordRows(const Image& image, platform::SQLiteDatabase& db);
    // Deletes the image's stored keywords and empties its list.
    virtual void ClearImageKeywords(Image& image);
    // Where SetImageKeywords stores what it sets: at once, or with the image's record, by the
    // record's writer (an import's new image, whose record is not stored yet: rows written before
    // it would name an image the file may never get). A new image is promoted to a group once its
    // record is stored and its keywords are loaded.
    enum class KeywordStore { Now, WithRecord };
    // The image's keywords become the catalogue keywords of the names, and its file keywords the
    // other names (no catalogue keyword is made from them). Stored now: both are saved and the
    // image is promoted; false (logged) when they could not be stored.
    virtual bool SetImageKeywords(Image& image, const std::vector<std::string>& names,
                                  KeywordStore store = KeywordStore::Now);
    // An image in no group that has just received a design keyword gets a group of its own,
    // first in the group list for the cover photo, last otherwise.
    virtual void CheckForGroupPromotion(Image& image, const std::shared_ptr<Keyword>& keyword);
    // Takes the design keywords off every image of the open project, in memory and stored.
    virtual void ClearAllDesignKeywords();
    // The names of the image's keywords, in its order.
    static std::vector<std::string> KeywordNames(const Image& image);

protected:
    // Stored through `engine`, which outlives the manager.
    explicit KeywordManager(PersistenceManager& engine);

    void OnProjectUnloading(const std::shared_ptr<EventObject>& e);
    virtual void OnUserDataImported(const std::shared_ptr<EventObject>& e);

private:
    struct Catalogue {
        CategoryList categories;
        KeywordList keywords;
    };
    enum class DesignKeyword { Cover, MainImage, Panorama };

    std::shared_ptr<const Catalogue> Snapshot() const;
    // The catalogue, or nothing when the database could not be read (logged).
    std::optional<CategoryList> ReadCatalogue();
    static const char* DesignKeywordId(DesignKeyword kind);
    // Publishes the categories and their flat keyword list in one step, forgetting the design
    // keywords found so far when asked to.
    void Publish(CategoryList categories, bool forgetDesignKeywords);
    std::shared_ptr<Keyword> Design(DesignKeyword kind) const;
    // Deletes every stored row of the design keywords of the open project.
    void DeleteAllDesignKeywords();
    void FireKeywordsRefreshed();

    PersistenceManager& mEngine;
    mutable std::mutex mMutex;
    std::shared_ptr<const Catalogue> mCatalogue = std::make_shared<Catalogue>();
    mutable std::shared_ptr<Keyword> mCoverKeyword;
    mutable std::shared_ptr<Keyword> mMainImageKeyword;
    mutable std::shared_ptr<Keyword> mPanoramaKeyword;
    std::atomic<bool> mInitialized{false};
    // The bus holds the manager's registrations weakly through this.
    std::shared_ptr<int> mListenerToken = std::make_shared<int>(0);
};
