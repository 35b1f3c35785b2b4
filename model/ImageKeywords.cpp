// The keywords each image of the open project carries: kept in memory on the image and, in the
// project database, as one row of "ProjectItemKeywords" per image and keyword.
#include "core/extensions/CollectionExtensions.h"
#include "core/extensions/ImageRecordExtensions.h"
#include "core/extensions/ProjectDatabaseAccess.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "model/Image.h"
#include "model/KeywordManager.h"
#include "model/ProjectManager.h"
#include "platform/db/RecordSet.h"

#include <algorithm>
#include <unordered_map>

namespace {

using ImageKeywordList = std::vector<std::shared_ptr<PersistentObject>>;

// One piece of work on the open project's database: a new connection object, the project
// database lock (re-entrant: group promotion takes it again while keywords load), the
// connection. The connection is closed and the lock left on every path. Raises FException,
// holding nothing, when the lock cannot be had in time.
class ProjectDbFrame {
public:
    ProjectDbFrame() : mDb(ProjectDatabaseAccess::ProjectDb()), mLock(ProjectDatabaseAccess::ProjDbLock()) {
        mLock.Enter();
        mConnected = mDb && mDb->Connect();
    }
    ~ProjectDbFrame() {
        if (mDb)
            mDb->Close();
        mLock.Leave();
    }
    ProjectDbFrame(const ProjectDbFrame&) = delete;
    ProjectDbFrame& operator=(const ProjectDbFrame&) = delete;

    // False also when there is no project database at all.
    bool Connected() const { return mConnected; }
    bool HasDatabase() const { return mDb != nullptr; }
    platform::SQLiteDatabase& Db() { return *mDb; }

private:
    std::shared_ptr<platform::SQLiteDatabase> mDb;
    SimpleLock& mLock;
    bool mConnected = false;
};

void Append(Image& image, std::shared_ptr<Keyword> keyword) {
    auto keywords = image.Keywords();
    keywords.push_back(std::move(keyword));
    image.SetKeywords(std::move(keywords));
}

} // namespace

void KeywordManager::LoadImageKeywords(Image& image) {
    image.SetKeywords({});
    try {
        ProjectDbFrame frame;
        if (!frame.HasDatabase()) {
            AppLog::Error(this, kCouldNotLoadKeywords);
            return;
        }
        if (!frame.Connected()) {
            AppLog::Error(this, kCouldNotConnectProjectDb);
            return;
        }
        auto& db = frame.Db();
        // Rows come back in the order they were written, which is the order of the list saved.
        auto rs =
            db.SQLSelect("SELECT KeywordId FROM ProjectItemKeywords WHERE ProjectItemId = ? ORDER BY rowid",
                         {image.Id().GuidString()});
        if (db.Error())
            AppLog::Error(this, kKeywordsError + db.ErrorMessage());
        for (; rs && !rs->AfterLastRow(); rs->MoveNext()) {
            // A keyword the catalogue no longer holds is left out; the next save drops its row.
            if (auto keyword = TranslateToManagedKeyword(Guid(rs->IdxField(1)->StringValue()))) {
                Append(image, keyword);
                CheckForGroupPromotion(image, keyword);
            }
        }
    } catch (const FException& error) {
        AppLog::Error(this, std::string(kCouldNotLoadKeywords) + ": " + error.what());
    }
}

void KeywordManager::RefreshImageKeywords(const std::vector<std::shared_ptr<Image>>& images) {
    if (!ProjectManager::Instance().CurrentProject())
        return;
    try {
        ProjectDbFrame frame;
        if (!frame.Connected()) {
            AppLog::Error(this, kCouldNotRefreshKeywords);
            return;
        }
        // One query for the whole project, handed out by image Id.
        std::unordered_map<std::string, ImageKeywordList> byImage;
        auto rs =
            frame.Db().SQLSelect("SELECT I.Id, PIK.KeywordId FROM Images I JOIN ProjectItemKeywords PIK "
                                 "ON I.Id = PIK.ProjectItemId ORDER BY PIK.rowid");
        for (; rs && !rs->AfterLastRow(); rs->MoveNext())
            if (auto keyword = TranslateToManagedKeyword(Guid(rs->IdxField(2)->StringValue())))
                byImage[rs->IdxField(1)->StringValue()].push_back(std::move(keyword));
        // An image without stored keywords keeps its list.
        for (const auto& image : images)
            if (image)
                if (const auto found = byImage.find(image->Id().GuidString()); found != byImage.end())
                    image->SetKeywords(found->second);
    } catch (const FException& error) {
        AppLog::Error(this, kCouldNotRefreshKeywords + std::string(error.what()));
    }
}

void KeywordManager::SaveImageKeywords(Image& image) {
    try {
        ProjectDbFrame frame;
        if (!frame.Connected()) {
            AppLog::Error(this, kCouldNotConnectProjectDarabase);
            return;
        }
        auto& db = frame.Db();
        const std::string imageId = image.Id().GuidString();
        // The old rows go and the new ones come together: an interruption between the delete
        // and the inserts must not leave the image with fewer stored keywords than it has. A
        // caller's transaction on this thread already makes them one.
        std::optional<platform::SqlTransaction> transaction;
        if (!db.InTransaction()) {
            transaction.emplace(db);
            if (!transaction->Active()) {
                AppLog::Error(this, kClearingKeywordsError + db.ErrorMessage());
                return;
            }
        }
        db.SQLExecute("DELETE FROM ProjectItemKeywords WHERE ProjectItemId = ?", {imageId});
        for (const auto& keyword : image.Keywords())
            if (keyword && !db.SQLExecute("INSERT INTO ProjectItemKeywords VALUES (?, ?)",
                                          {imageId, keyword->Id().GuidString()}))
                AppLog::Error(this, kClearingKeywordsError + db.ErrorMessage());
        if (transaction && !transaction->Commit())
            AppLog::Error(this, kClearingKeywordsError + db.ErrorMessage());
    } catch (const FException& error) {
        AppLog::Error(this, kCouldNotConnectProjectDarabase + std::string(": ") + error.what());
    }
}

void KeywordManager::ClearImageKeywords(Image& image) {
    try {
        ProjectDbFrame frame;
        if (!frame.Connected()) {
            AppLog::Error(this, kCouldNotConnectProjectDarabase);
            return;
        }
        auto& db = frame.Db();
        const bool deleted = db.SQLExecute("DELETE FROM ProjectItemKeywords WHERE ProjectItemId = ?",
                                           {image.Id().GuidString()});
        image.SetKeywords({});
        if (!deleted)
            AppLog::Error(this, kClearingKeywordsError + db.ErrorMessage());
    } catch (const FException& error) {
        AppLog::Error(this, kCouldNotConnectProjectDarabase + std::string(": ") + error.what());
    }
}

void KeywordManager::SetImageKeywords(Image& image, const std::vector<std::string>& names) {
    ClearImageKeywords(image);
    for (const auto& name : names) {
        // No keyword is ever made from a name: only the catalogue's own are attached.
        if (auto keyword = TranslateToManagedKeyword(name)) {
            Append(image, keyword);
            CheckForGroupPromotion(image, keyword);
        }
    }
    SaveImageKeywords(image);
}

void KeywordManager::CheckForGroupPromotion(Image& image, const std::shared_ptr<Keyword>& keyword) {
    if (!keyword)
        return;
    const bool cover = keyword == CoverKeyword();
    if (!cover && keyword != MainImageKeyword() && keyword != PanoramaKeyword())
        return;
    // An image already in a group stays where it is.
    if (!image.Groups().empty())
        return;
    // Image groups arrive with the group manager.
}

void KeywordManager::ClearAllDesignKeywords() {
    auto& projects = ProjectManager::Instance();
    if (!projects.CurrentProject())
        return;
    const std::shared_ptr<Keyword> design[] = {CoverKeyword(), MainImageKeyword(), PanoramaKeyword()};
    for (const auto& image : projects.Images) {
        if (!image)
            continue;
        auto keywords = image->Keywords();
        for (const auto& keyword : design) {
            if (!keyword || !Extensions::ContainsKeywordId(keywords, keyword->Id()))
                continue;
            // Only the catalogue's own object is taken off, and only its first occurrence; the
            // stored rows all go below.
            const auto found = std::find(keywords.begin(), keywords.end(), keyword);
            if (found != keywords.end())
                keywords.erase(found);
        }
        image->SetKeywords(std::move(keywords));
    }
    DeleteAllDesignKeywords();
}

void KeywordManager::DeleteAllDesignKeywords() {
    std::vector<platform::SqlValue> ids;
    for (const auto& keyword : {MainImageKeyword(), PanoramaKeyword(), CoverKeyword()})
        if (keyword)
            ids.emplace_back(keyword->Id().GuidString());
    // A catalogue without design keywords has no rows of them to delete.
    if (ids.empty())
        return;
    std::string placeholders = "?";
    for (std::size_t i = 1; i < ids.size(); ++i)
        placeholders += ", ?";
    try {
        ProjectDbFrame frame;
        if (!frame.Connected()) {
            AppLog::Error(this, kCouldNotConnectProjectDb);
            return;
        }
        auto& db = frame.Db();
        if (!db.SQLExecute("DELETE FROM ProjectItemKeywords WHERE KeywordId IN (" + placeholders + ")", ids))
            AppLog::Error(this, kKeywordsError + db.ErrorMessage());
    } catch (const FException& error) {
        AppLog::Error(this, kCouldNotConnectProjectDb + std::string(": ") + error.what());
    }
}
