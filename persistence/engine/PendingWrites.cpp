#include "persistence/engine/PendingWrites.h"

#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "core/threads/SimpleLock.h"
#include "core/types/FException.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/DatabaseFailure.h"
#include "platform/MainThread.h"
#include "platform/db/SqlConnectionPool.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace {

constexpr const char* kPendingWritesSender = "PendingWrites";

std::filesystem::path NormalPath(const std::filesystem::path& file) {
    return file.empty() ? file : std::filesystem::absolute(file).lexically_normal();
}

// Marks a write under way, so that the saves it makes are made at once instead of kept again.
class Making {
public:
    explicit Making(bool& flag) : mFlag(flag), mWas(flag) { mFlag = true; }
    ~Making() { mFlag = mWas; }
    Making(const Making&) = delete;
    Making& operator=(const Making&) = delete;

private:
    bool& mFlag;
    bool mWas;
};

bool sMakingAWrite = false;

} // namespace

PendingWrites::PendingWrites(TransactionCheck inTransactionOn, AccessOf access)
    : mInTransactionOn(inTransactionOn), mAccess(std::move(access)) {
    mRetry.SetPeriod(kRetryMilliseconds);
    mRetry.SetAction([this] { RetryFreeFiles(); });
}

bool PendingWrites::Keeps(const std::filesystem::path& file) const {
    if (sMakingAWrite || file.empty() || !platform::IsMainThread())
        return false;
    std::error_code missing;
    if (!std::filesystem::exists(file, missing) && !GoneProjectFile(file))
        return false;
    if (mInTransactionOn(NormalPath(file)))
        return false;
    // A transaction of the databases' own (a migration, a direct write) on this thread's connection.
    auto* access = mAccess();
    return access == nullptr || !access->Connections()->InTransactionOnThisThread(file);
}

WriteOutcome PendingWrites::Store(Write write) {
    write.File = NormalPath(write.File);
    const auto file = write.File;
    const auto earlier = Find(file, write.Key);
    // A write of the same thing kept before gives its place to this one.
    std::optional<Kept> replaced;
    if (earlier) {
        replaced = std::move(mWrites[*earlier]);
        mWrites.erase(mWrites.begin() + static_cast<std::ptrdiff_t>(*earlier));
    }
    const auto keepAs = [&](const Kept& like) {
        Kept kept{std::move(write), like.cause, like.detail, like.users};
        mWrites.insert(mWrites.begin() + static_cast<std::ptrdiff_t>(
                                             std::min(earlier.value_or(mWrites.size()), mWrites.size())),
                       std::move(kept));
        Changed();
        return WriteOutcome::Pending;
    };
    if (HasPending(file)) {
        const auto first = std::find_if(mWrites.begin(), mWrites.end(),
                                        [&](const Kept& kept) { return kept.write.File == file; });
        const Kept blocking = *first;
        // Known to be held still: kept without waiting for the file again.
        if (blocking.cause == Cause::InUse && HeldNow(file))
            return keepAs(blocking);
        if (!Replay(file)) {
            const auto stillFirst = std::find_if(mWrites.begin(), mWrites.end(),
                                                 [&](const Kept& kept) { return kept.write.File == file; });
            return keepAs(*stillFirst);
        }
    }
    try {
        Making making(sMakingAWrite);
        write.Run(write.File);
    } catch (const FException& failure) {
        Put(std::move(write), failure, earlier);
        Changed();
        return WriteOutcome::Pending;
    }
    if (replaced)
        Changed();
    return WriteOutcome::Written;
}

void PendingWrites::Keep(Write write, const std::exception& failure) {
    write.File = NormalPath(write.File);
    const auto earlier = Find(write.File, write.Key);
    if (earlier)
        mWrites.erase(mWrites.begin() + static_cast<std::ptrdiff_t>(*earlier));
    Put(std::move(write), failure, earlier);
    Changed();
}

void PendingWrites::Put(Write write, const std::exception& failure, std::optional<std::size_t> place) {
    Kept kept;
    kept.detail = failure.what();
    const auto* met = dynamic_cast<const DatabaseFailure*>(&failure);
    if (GoneProjectFile(write.File)) {
        kept.cause = Cause::Gone;
    } else if (met != nullptr && met->FileInUse()) {
        kept.cause = Cause::InUse;
        kept.users = platform::DatabaseFileUsers(write.File);
    } else if (met != nullptr && met->DiskFull()) {
        kept.cause = Cause::DiskFull;
    } else {
        kept.cause = Cause::Refused;
    }
    AppLog::Info(kPendingWritesSender,
                 "Kept until " + write.File.filename().string() + " takes it: " + write.What);
    kept.write = std::move(write);
    const auto at = std::min(place.value_or(mWrites.size()), mWrites.size());
    mWrites.insert(mWrites.begin() + static_cast<std::ptrdiff_t>(at), std::move(kept));
}

std::optional<std::size_t> PendingWrites::Find(const std::filesystem::path& file,
                                               const std::string& key) const {
    for (std::size_t i = 0; i < mWrites.size(); ++i)
        if (mWrites[i].write.File == file && mWrites[i].write.Key == key)
            return i;
    return std::nullopt;
}

bool PendingWrites::Replay(const std::filesystem::path& file) {
    for (;;) {
        const auto found = std::find_if(mWrites.begin(), mWrites.end(),
                                        [&](const Kept& kept) { return kept.write.File == file; });
        if (found == mWrites.end())
            return true;
        const auto place = static_cast<std::size_t>(found - mWrites.begin());
        Kept kept = std::move(*found);
        mWrites.erase(found);
        try {
            Making making(sMakingAWrite);
            kept.write.Run(kept.write.File);
            AppLog::Info(kPendingWritesSender, "Saved after waiting: " + kept.write.What);
        } catch (const FException& failure) {
            Put(std::move(kept.write), failure, place);
            return false;
        }
    }
}

bool PendingWrites::Flush(const std::filesystem::path& file) {
    const auto normal = NormalPath(file);
    if (!HasPending(normal))
        return true;
    const bool flushed = Replay(normal);
    Changed();
    return flushed;
}

void PendingWrites::RetryFreeFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& kept : mWrites)
        if (std::find(files.begin(), files.end(), kept.write.File) == files.end())
            files.push_back(kept.write.File);
    bool changed = false;
    for (const auto& file : files) {
        // A full disk or a refusal is tried again by the next write or save, not every moment; a
        // project file gone once it is back where it was.
        std::error_code missing;
        const bool back = Waiting(file, Cause::Gone) && std::filesystem::exists(file, missing);
        if (!back && (!Waiting(file, Cause::InUse) || HeldNow(file)))
            continue;
        Replay(file);
        changed = true;
    }
    if (changed)
        Changed();
}

std::vector<std::string> PendingWrites::Forget(const std::filesystem::path& file) {
    const auto normal = NormalPath(file);
    std::vector<std::string> what;
    for (auto it = mWrites.begin(); it != mWrites.end();) {
        if (it->write.File == normal) {
            what.push_back(it->write.What);
            it = mWrites.erase(it);
        } else {
            ++it;
        }
    }
    if (!what.empty()) {
        for (const auto& lost : what)
            AppLog::Error(kPendingWritesSender, "Not saved, the file is closed: " + lost);
        Changed();
    }
    return what;
}

void PendingWrites::Retarget(const std::filesystem::path& from, const std::filesystem::path& to) {
    const auto before = NormalPath(from);
    const auto after = NormalPath(to);
    for (auto& kept : mWrites)
        if (kept.write.File == before)
            kept.write.File = after;
    Changed();
}

void PendingWrites::Hold(const std::filesystem::path& file, const std::vector<std::string>& keys,
                         std::shared_ptr<const void> owner) {
    if (!owner)
        return;
    const auto normal = NormalPath(file);
    for (auto& kept : mWrites)
        if (kept.write.File == normal && std::find(keys.begin(), keys.end(), kept.write.Key) != keys.end())
            kept.write.Holds.push_back(owner);
}

void PendingWrites::Covered(const std::filesystem::path& file, const std::vector<std::string>& keys) {
    const auto normal = NormalPath(file);
    const auto before = mWrites.size();
    std::erase_if(mWrites, [&](const Kept& kept) {
        return kept.write.File == normal && std::find(keys.begin(), keys.end(), kept.write.Key) != keys.end();
    });
    if (mWrites.size() != before)
        Changed();
}

bool PendingWrites::HasPending(const std::filesystem::path& file) const {
    const auto normal = NormalPath(file);
    return std::any_of(mWrites.begin(), mWrites.end(),
                       [&](const Kept& kept) { return kept.write.File == normal; });
}

bool PendingWrites::IsPending(const std::filesystem::path& file, const std::string& key) const {
    return Find(NormalPath(file), key).has_value();
}

bool PendingWrites::Waiting(const std::filesystem::path& file, Cause cause) const {
    const auto first = std::find_if(mWrites.begin(), mWrites.end(),
                                    [&](const Kept& kept) { return kept.write.File == file; });
    return first != mWrites.end() && first->cause == cause;
}

std::vector<PendingWrites::Problem> PendingWrites::Problems() const {
    std::vector<Problem> problems;
    for (const auto& kept : mWrites) {
        auto found = std::find_if(problems.begin(), problems.end(),
                                  [&](const Problem& problem) { return problem.File == kept.write.File; });
        if (found == problems.end()) {
            problems.push_back({kept.write.File,
                                kept.cause,
                                kept.detail,
                                kept.users,
                                {},
                                IsApplicationData(kept.write.File)});
            found = std::prev(problems.end());
        }
        found->What.push_back(kept.write.What);
    }
    return problems;
}

bool PendingWrites::IsApplicationData(const std::filesystem::path& file) const {
    auto* access = mAccess();
    try {
        const auto app = access ? access->AppDataDb() : nullptr;
        return app && NormalPath(app->DatabaseFile()) == file;
    } catch (const FException&) {
        return false;
    }
}

bool PendingWrites::HeldNow(const std::filesystem::path& file) const {
    if (!platform::DatabaseFileUsers(file).empty())
        return true;
    auto* given = mAccess();
    if (!given)
        return true;
    try {
        auto& access = *given;
        const bool application = IsApplicationData(file);
        auto& lock = application ? access.AppDbLock() : access.ProjDbLock();
        if (!lock.TryEnter())
            return true;
        struct Leave {
            SimpleLock& lock;
            ~Leave() { lock.Leave(); }
        } leave{lock};
        const auto db = application ? access.AppDataDb() : access.GetProjectDatabase(file, false);
        if (!db)
            return true;
        const bool held = db->HeldElsewhere();
        db->Close();
        return held;
    } catch (const FException&) {
        return true;
    }
}

void PendingWrites::Changed() {
    const bool waitingForFile = std::any_of(mWrites.begin(), mWrites.end(), [](const Kept& kept) {
        return kept.cause == Cause::InUse || kept.cause == Cause::Gone;
    });
    if (!waitingForFile)
        mRetry.SetMode(platform::Timer::Mode::Off);
    else if (!mRetry.IsRunning())
        mRetry.SetMode(platform::Timer::Mode::Multiple);
    if (mListener)
        mListener();
}

bool PendingWrites::GoneProjectFile(const std::filesystem::path& file) const {
    auto* access = mAccess();
    try {
        return access != nullptr && !file.empty() && access->ProjectFileGone() &&
               NormalPath(access->ProjectDataFile()) == NormalPath(file);
    } catch (const FException&) {
        return false;
    }
}

std::optional<PendingWrites::Problem> PendingWrites::FileProblem(const std::exception& failure) const {
    const auto* met = dynamic_cast<const DatabaseFailure*>(&failure);
    // While the open project's file is gone, whatever it refused is explained by that.
    if (auto* access = mAccess(); access != nullptr && dynamic_cast<const FException*>(&failure) != nullptr &&
                                  GoneProjectFile(met != nullptr ? met->File() : access->ProjectDataFile())) {
        Problem problem;
        problem.File = NormalPath(access->ProjectDataFile());
        problem.Reason = Cause::Gone;
        problem.Detail = failure.what();
        return problem;
    }
    if (met == nullptr || (!met->FileInUse() && !met->DiskFull()))
        return std::nullopt;
    Problem problem;
    problem.File = NormalPath(met->File());
    problem.Reason = met->FileInUse() ? Cause::InUse : Cause::DiskFull;
    problem.Detail = met->what();
    problem.ApplicationData = IsApplicationData(problem.File);
    if (met->FileInUse())
        problem.Users = platform::DatabaseFileUsers(problem.File);
    return problem;
}

void PendingWrites::Reset() {
    mWrites.clear();
    mListener = nullptr;
    mRetry.SetMode(platform::Timer::Mode::Off);
}
