// The keywords each image of the open project carries: kept in memory on the image and, in the
// project database, as one row of "ProjectItemKeywords" per image and catalogue keyword, and the
// file's other keywords in the image's own row.
#include "core/extensions/CollectionExtensions.h"
#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "model/catalogue/ImageGroup.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/Image.h"
#include "model/project/ImageRecordWrites.h"
#include "model/project/ProjectContext.h"
#include "persistence/engine/DirectSql.h"
#include "platform/Thread.h"
#include "platform/db/RecordSet.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace {

using ImageKeywordList = std::vector<std::shared_ptr<PersistentObject>>;

constexpr const char* kImageKeywordsSender = "KeywordManager";
constexpr bool kProjectDb = true;

void Append(Image& image, std::shared_ptr<Keyword> keyword) {
    auto keywords = image.Keywords();
    keywords.push_back(std::move(keyword));
    image.SetKeywords(std::move(keywords));
}

// Runs `work` in the frame of the engine's project database. The frame raises only when the
// project database lock cannot be had in time; that is logged like a failed connection.
void OnProjectDb(PersistenceManager& engine, const char* connectMessage, const DirectSql::Work& work) {
    try {
        DirectSql::RunOnDatabase(engine, kProjectDb, kImageKeywordsSender, connectMessage, work);
    } catch (const FException& error) {
        AppLog::Error(kImageKeywordsSender, std::string(connectMessage) + ": " + error.what());
    }
}

} // namespace

void KeywordManager::LoadImageKeywords(Image& image) {
    image.SetKeywords({});
    OnProjectDb(mEngine, kCouldNotConnectProjectDb, [&](platform::SQLiteDatabase& db) {
        try {
            // Rows come back in the order they were written, the order of the list saved.
            auto rs = db.SQLSelect(
                "SELECT KeywordId FROM ProjectItemKeywords WHERE ProjectItemId = ? ORDER BY rowid",
                {image.Id().GuidString()});
            DirectSql::LogDatabaseError(db, kImageKeywordsSender, kKeywordsError);
            for (; rs && !rs->AfterLastRow(); rs->MoveNext()) {
                // A keyword the catalogue no longer holds is left out; the next save drops its row.
                if (auto keyword = TranslateToManagedKeyword(Guid(rs->IdxField(1)->StringValue()))) {
                    Append(image, keyword);
                    CheckForGroupPromotion(image, keyword);
                }
                platform::YieldToNextThread();
            }
        } catch (const FException& error) {
            // The keywords loaded so far stay.
            AppLog::Error(kImageKeywordsSender, std::string(kCouldNotLoadKeywords) + ": " + error.what());
        }
    });
}

void KeywordManager::RefreshImageKeywords(const std::vector<std::shared_ptr<Image>>& images) {
    const auto* project = ProjectContext::Current();
    if (!project || !project->HasOpenProject())
        return;
    OnProjectDb(mEngine, kCouldNotRefreshKeywords, [&](platform::SQLiteDatabase& db) {
        // One query for the whole project, handed out by image Id.
        std::unordered_map<std::string, ImageKeywordList> byImage;
        auto rs = db.SQLSelect("SELECT I.Id, PIK.KeywordId FROM Images I JOIN ProjectItemKeywords PIK "
                               "ON I.Id = PIK.ProjectItemId ORDER BY PIK.rowid");
        for (; rs && !rs->AfterLastRow(); rs->MoveNext()) {
            if (auto keyword = TranslateToManagedKeyword(Guid(rs->IdxField(2)->StringValue())))
                byImage[rs->IdxField(1)->StringValue()].push_back(std::move(keyword));
            platform::YieldToNextThread();
        }
        // An image without stored keywords keeps its list.
        for (const auto& image : images) {
            if (!image)
                continue;
            if (const auto found = byImage.find(image->Id().GuidString()); found != byImage.end())
                image->SetKeywords(found->second);
            platform::YieldToNextThread();
        }
    });
}

namespace {

// The image's catalogue keyword rows in place of its old ones; false when one is refused.
bool WriteKeywordRowsOf(const std::string& imageId, const std::vector<std::string>& keywordIds,
                        platform::SQLiteDatabase& db) {
    if (!db.SQLExecute("DELETE FROM ProjectItemKeywords WHERE ProjectItemId = ?", {imageId}))
        return false;
    for (const auto& keywordId : keywordIds)
        if (!db.SQLExecute("INSERT INTO ProjectItemKeywords VALUES (?, ?)", {imageId, keywordId}))
            return false;
    return true;
}

std::vector<std::string> KeywordIds(const Image& image) {
    std::vector<std::string> ids;
    for (const auto& keyword : image.Keywords())
        if (keyword)
            ids.push_back(keyword->Id().GuidString());
    return ids;
}

} // namespace

void KeywordManager::WriteKeywordRows(const Image& image, platform::SQLiteDatabase& db) {
    if (!WriteKeywordRowsOf(image.Id().GuidString(), KeywordIds(image), db))
        throw FException(kClearingKeywordsError + db.ErrorMessage());
}

bool KeywordManager::SaveImageKeywords(Image& image) {
    // The old rows go and the new ones come together, with the file's other keywords: an
    // interruption between the delete and the inserts must not leave the image with fewer stored
    // keywords than it has.
    const std::string imageId = image.Id().GuidString();
    std::string fileKeywords;
    for (const auto& name : image.FileKeywords())
        fileKeywords += (fileKeywords.empty() ? "" : "\n") + name;
    const auto outcome = DirectSql::Write(
        mEngine, kProjectDb, "keywords " + imageId,
        Extensions::ReplaceFirst(kTheKeywordsOf, "{0}", image.FileName()), kImageKeywordsSender,
        kCouldNotConnectProjectDarabase,
        [imageId, keywordIds = KeywordIds(image), fileKeywords](platform::SQLiteDatabase& db) {
            return WriteKeywordRowsOf(imageId, keywordIds, db) &&
                   db.SQLExecute("UPDATE Images SET FileKeywords = ? WHERE Id = ?", {fileKeywords, imageId});
        });
    return outcome == WriteOutcome::Written || outcome == WriteOutcome::Pending;
}

void KeywordManager::ClearImageKeywords(Image& image) {
    const std::string imageId = image.Id().GuidString();
    const auto outcome = DirectSql::Write(
        mEngine, kProjectDb, "keywords " + imageId,
        Extensions::ReplaceFirst(kTheKeywordsOf, "{0}", image.FileName()), kImageKeywordsSender,
        kCouldNotConnectProjectDarabase, [imageId](platform::SQLiteDatabase& db) {
            return db.SQLExecute("DELETE FROM ProjectItemKeywords WHERE ProjectItemId = ?", {imageId});
        });
    // Emptied even when the rows stay (they are kept to be deleted): the list follows what the
    // caller asked for. Without a project there is nothing it could follow.
    if (outcome != WriteOutcome::NoDatabase)
        image.SetKeywords({});
}

std::vector<std::string> KeywordManager::KeywordNames(const Image& image) {
    std::vector<std::string> names;
    for (const auto& stored : image.Keywords())
        if (const auto keyword = std::dynamic_pointer_cast<Keyword>(stored))
            names.push_back(keyword->Name);
    return names;
}

bool KeywordManager::SetImageKeywords(Image& image, const std::vector<std::string>& names,
                                      KeywordStore store) {
    // The list is built whole and replaces the old one in memory and in storage together: a
    // clear that failed must not leave the old keywords with the new ones appended behind them.
    ImageKeywordList keywords;
    std::vector<std::string> others;
    for (const auto& name : names) {
        // No keyword is ever made from a name: only the catalogue's own are attached, and the
        // others are kept as the file's own.
        if (auto keyword = TranslateToManagedKeyword(name))
            keywords.push_back(std::move(keyword));
        else
            others.push_back(name);
        platform::YieldToNextThread();
    }
    image.SetKeywords(keywords);
    image.SetFileKeywords(others);
    if (store == KeywordStore::WithRecord)
        return true;
    const bool stored = SaveImageKeywords(image);
    for (const auto& keyword : keywords)
        CheckForGroupPromotion(image, std::static_pointer_cast<Keyword>(keyword));
    return stored;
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
    auto* groups = ImageGroupManager::OfProject();
    if (!groups)
        return;
    const auto group = groups->CreateGroup();
    if (!group)
        throw FException("KeywordManager: no image group was made for a design keyword");
    image.SetGroups({group->Id()});
    Extensions::SaveImageGroups(image);
    if (cover)
        groups->MoveGroupTo(group, 0);
}

void KeywordManager::ClearAllDesignKeywords() {
    const auto* project = ProjectContext::Current();
    if (!project || !project->HasOpenProject())
        return;
    const std::shared_ptr<Keyword> design[] = {CoverKeyword(), MainImageKeyword(), PanoramaKeyword()};
    for (const auto& image : project->Images()) {
        if (!image)
            continue;
        auto keywords = image->Keywords();
        for (const auto& keyword : design) {
            if (!keyword || !Extensions::ContainsKeywordId(keywords, keyword->Id()))
                continue;
            // Every occurrence goes, as every stored row goes below: a second "Cover Photo" left
            // in memory would be written back by the next save.
            std::erase_if(keywords, [&](const auto& held) { return held && held->Id() == keyword->Id(); });
        }
        image->SetKeywords(std::move(keywords));
        platform::YieldToNextThread();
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
    DirectSql::Write(mEngine, kProjectDb, "design keywords", kTheDesignKeywords, kImageKeywordsSender,
                     kCouldNotConnectProjectDb, [placeholders, ids](platform::SQLiteDatabase& db) {
                         return db.SQLExecute("DELETE FROM ProjectItemKeywords WHERE KeywordId IN (" +
                                                  placeholders + ")",
                                              ids);
                     });
}
