#include "app/ImportWrites.h"

#include "core/log/AppLog.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/Image.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/engine/SaveWorker.h"
#include "persistence/engine/TransactionRecord.h"
#include "platform/Thread.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace ImportWindow {
namespace {

constexpr const char* kImportWritesSender = "ImportWindow";

} // namespace

// The batches sent and not yet written, shared with the worker's jobs: a job writes every batch
// waiting when it runs, in one transaction, so the batches grow while a commit waits for the disk.
struct ImportWrites::Waiting {
    std::mutex mutex;
    std::vector<std::shared_ptr<Sent>> sent;
    // Set by the worker once a write has failed for good.
    std::atomic<bool> failed{false};

    void WriteAll(const std::filesystem::path& file);
    // One attempt; the error's text when the file refused it.
    static std::optional<std::string> Write(const std::filesystem::path& file,
                                            const std::vector<std::shared_ptr<Sent>>& batches);
};

struct ImportWrites::Sent {
    struct Written {
        std::shared_ptr<PersistentObject> cachedCopy;
        std::shared_ptr<const TransactionRecord> origin;
    };

    // Main thread only.
    std::vector<std::shared_ptr<Image>> images;
    // Each record's thumbnail as written, and its stored form.
    std::vector<std::pair<Image::PictureRef, Image::StoredBytes>> thumbs;
    bool applied = false;
    // The worker's until the ticket is done.
    std::vector<std::shared_ptr<Image>> copies;
    std::vector<Written> written;
    bool stored = false;
    std::shared_ptr<SaveWorker::Ticket> ticket;

    // Main thread. A live record takes the snapshot unless a later save of its own wrote after,
    // and lets go of its decoded thumbnail for the stored one.
    void Apply() {
        if (applied || !stored)
            return;
        applied = true;
        for (std::size_t i = 0; i < images.size() && i < written.size(); ++i) {
            const auto& origin = images[i]->SnapshotOrigin();
            if (!origin || origin->Epoch() < written[i].origin->Epoch())
                images[i]->SetSnapshot(written[i].cachedCopy, written[i].origin);
            if (i < thumbs.size())
                images[i]->ThumbStored(thumbs[i].first, std::move(thumbs[i].second));
        }
        thumbs.clear();
    }
};

void ImportWrites::Waiting::WriteAll(const std::filesystem::path& file) {
    std::vector<std::shared_ptr<Sent>> batches;
    {
        std::lock_guard lock(mutex);
        batches.swap(sent);
    }
    if (batches.empty())
        return;
    bool stored = false;
    if (!failed) {
        for (int attempt = 1; attempt <= kWriteAttempts && !stored; ++attempt) {
            const auto error = Write(file, batches);
            stored = !error;
            if (stored)
                continue;
            if (attempt < kWriteAttempts) {
                AppLog::Info(kImportWritesSender,
                             "The imported photographs could not be stored, trying again: " + *error);
                platform::SleepMilliseconds(kRetryPauseMilliseconds);
            } else {
                AppLog::Error(kImportWritesSender, "The imported photographs could not be stored: " + *error);
            }
        }
        failed = !stored;
    }
    for (const auto& batch : batches) {
        if (stored)
            for (const auto& copy : batch->copies)
                batch->written.push_back({copy->CachedCopy(), copy->SnapshotOrigin()});
        batch->stored = stored;
        // Their proxies go now.
        batch->copies.clear();
    }
    if (stored)
        SaveWorker::LeaveForMainThread([batches] {
            for (const auto& batch : batches)
                batch->Apply();
        });
}

std::optional<std::string> ImportWrites::Waiting::Write(const std::filesystem::path& file,
                                                        const std::vector<std::shared_ptr<Sent>>& batches) {
    try {
        auto& engine = PersistenceManager::Instance();
        DatabaseTransaction transaction(engine, engine.Access().GetProjectDatabase(file, false));
        for (const auto& batch : batches)
            for (const auto& copy : batch->copies) {
                copy->Save(transaction.Database(), false);
                if (!copy->Keywords().empty())
                    KeywordManager::WriteKeywordRows(*copy, transaction.Database());
            }
        transaction.Commit();
        return std::nullopt;
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
}

ImportWrites::ImportWrites() : mWaiting(std::make_shared<Waiting>()) {}

ImportWrites::~ImportWrites() {
    Wait();
}

void ImportWrites::Add(const std::shared_ptr<Image>& image, std::vector<std::uint8_t> proxyForm,
                       std::vector<std::uint8_t> thumbForm) {
    if (mFile.empty())
        mFile = PersistenceManager::Instance().Access().ProjectDataFile();
    auto copy = std::static_pointer_cast<Image>(image->Clone(false));
    // Written into the open project's file through the program's engine, as the project's own
    // records are.
    copy->SetProjectDb(image->ProjectDb());
    // The proxy is a lazy column, which a clone leaves out; the pictures are shared, never drawn on.
    copy->SetProxy(image->Proxy());
    // Stored with the record (the hooks set them; a clone leaves them out).
    copy->SetKeywords(image->Keywords());
    mThumbs.emplace_back(copy->DecodedThumb(),
                         thumbForm.empty() ? nullptr : std::make_shared<const platform::SqlBlob>(thumbForm));
    copy->SetStoredPictures(std::move(proxyForm), std::move(thumbForm));
    mAdding.push_back(image);
    mCopies.push_back(std::move(copy));
    ++mUnwritten;
}

void ImportWrites::Send() {
    if (mAdding.empty())
        return;
    auto sent = std::make_shared<Sent>();
    sent->images = std::exchange(mAdding, {});
    sent->copies = std::exchange(mCopies, {});
    sent->thumbs = std::exchange(mThumbs, {});
    {
        std::lock_guard lock(mWaiting->mutex);
        mWaiting->sent.push_back(sent);
    }
    // Under one key: a job still waiting gives its place to this one, which writes both batches.
    const auto key = "ImportWrites" + std::to_string(reinterpret_cast<std::uintptr_t>(mWaiting.get()));
    sent->ticket = SaveWorker::For(mFile, PersistenceManager::Instance().Access().Connections())
                       ->Enqueue(key, [waiting = mWaiting, file = mFile] { waiting->WriteAll(file); });
    mSent.push_back(std::move(sent));
}

std::size_t ImportWrites::Unwritten() const {
    return mUnwritten;
}

bool ImportWrites::Writing() const {
    return std::any_of(mSent.begin(), mSent.end(), [](const auto& sent) { return !sent->ticket->Done(); });
}

bool ImportWrites::Failed() const {
    return mWaiting->failed;
}

std::vector<ImportWrites::Batch> ImportWrites::Take() {
    std::vector<Batch> taken;
    while (!mSent.empty() && mSent.front()->ticket->Done()) {
        const auto sent = std::move(mSent.front());
        mSent.pop_front();
        sent->Apply();
        mUnwritten -= sent->images.size();
        taken.push_back({std::move(sent->images), sent->stored});
    }
    return taken;
}

void ImportWrites::Wait() {
    for (const auto& sent : mSent)
        sent->ticket->Wait();
}

} // namespace ImportWindow
