#pragma once
// The photographer's writes that have not reached their database file yet.
//
// A write of the main thread that its file refuses (another program holds the file, the disk is
// full, the file refused a statement, the open project's file is no longer where it was opened)
// is neither lost nor raised: it is kept here, in the order the writes were made, and made again
// once the file takes writes. That is tried before the next write to the file when the file is
// free at that moment, every kRetryMilliseconds while another program holds it or while the
// project's file is gone (its folder moved back, the writes are made), and at the latest by the
// project's next save, which tells when it still cannot. A later write of the same thing (the same key on the
// same file) takes the place of the one kept, so an older value never follows a newer one into the file; kept
// writes are made again before any newer write to their file.
//
// The engine's saves and deletes of stored objects and the direct writes (DirectSql::Write) all
// go through Store; nothing else decides what becomes of a refused write. Off the main thread, and
// inside a transaction the thread has open on the file, a write is made at once and its failure
// reaches the caller: a worker has its own answer, and an outer transaction decides for every
// statement in it.
//
// Main thread only, apart from Keeps.
#include "persistence/engine/WriteOutcome.h"
#include "platform/Timer.h"
#include "platform/db/SqlFileUsers.h"

#include <cstddef>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class IDatabaseAccess;

class PendingWrites {
public:
    inline static constexpr int kRetryMilliseconds = 2000;

    // Why writes wait. Gone: the open project's file is no longer where it was opened (its
    // folder was moved, renamed or deleted while the project was open).
    enum class Cause { InUse, DiskFull, Refused, Gone };

    // A write to keep (persistence/engine/WriteOutcome.h).
    using Write = PendingWrite;

    // Why the writes kept for a file wait, as the photographer is told.
    struct Problem {
        std::filesystem::path File;
        Cause Reason = Cause::InUse;
        // The database's own words, for a refusal.
        std::string Detail;
        // Who held the file when it was last refused for being in use, as the system tells.
        std::vector<platform::DatabaseFileUser> Users;
        // What waits, in the order written.
        std::vector<std::string> What;
        // The file is the program's own data file, not a project's.
        bool ApplicationData = false;
    };

    // Whether a write to `file` made now on this thread is kept when refused: on the main thread,
    // outside a transaction of its own on the file, for a file that exists or the open project's
    // file gone since it was opened.
    bool Keeps(const std::filesystem::path& file) const;

    // Makes the write, after the writes kept for its file, and answers Written; when the file
    // refuses it (or is known to be held still, or a write kept before it is refused again), keeps
    // it and answers Pending. Errors other than FException reach the caller.
    WriteOutcome Store(Write write);
    // Keeps a write that was refused elsewhere (a background save), without trying it now.
    void Keep(Write write, const std::exception& failure);
    // Makes the writes kept for the file again, waiting for the file as any write does; whether
    // none is left. The project's save calls it.
    bool Flush(const std::filesystem::path& file);
    // The timer's turn: makes the kept writes of every file that is free at this moment.
    void RetryFreeFiles();
    // Forgets the writes kept for the file (the project is closed: they can no longer be made),
    // and answers what they were.
    std::vector<std::string> Forget(const std::filesystem::path& file);
    // The writes kept for `from` are kept for `to` from now on, in their order: the open project,
    // whose file was gone, now lives in `to`.
    void Retarget(const std::filesystem::path& from, const std::filesystem::path& to);
    // The writes of these keys kept for the file keep `owner` alive until they are made or
    // forgotten: an object let go of while its save or delete waits is still written once the
    // file is free, never dropped.
    void Hold(const std::filesystem::path& file, const std::vector<std::string>& keys,
              std::shared_ptr<const void> owner);
    // The writes of these keys are made already by a write that covered them (a save of their
    // object's graph): they are no longer kept.
    void Covered(const std::filesystem::path& file, const std::vector<std::string>& keys);

    bool HasPending() const { return !mWrites.empty(); }
    bool HasPending(const std::filesystem::path& file) const;
    bool IsPending(const std::filesystem::path& file, const std::string& key) const;
    std::size_t Count() const { return mWrites.size(); }
    // One per file with kept writes, in the order they were first kept.
    std::vector<Problem> Problems() const;

    // A failure that the file's being held or full explains, as a Problem (with no writes) for
    // the photographer's words (model/project/WritesWaiting.h); nothing for any other failure.
    std::optional<Problem> FileProblem(const std::exception& failure) const;

    // Called on the main thread whenever writes start or stop waiting, so the window can show it.
    void SetListener(std::function<void()> listener) { mListener = std::move(listener); }

    // Tests: forgets every kept write and the listener.
    void Reset();

private:
    // Whether this thread has a transaction of the engine open on the file (absolute and normal).
    using TransactionCheck = bool (*)(const std::filesystem::path& file);
    // The engine's database access; nullptr while none is given.
    using AccessOf = std::function<IDatabaseAccess*()>;

    // The storage engine keeps the program's one (PersistenceManager::Kept), says where its
    // transactions are open and hands the databases it writes.
    friend class PersistenceManager;
    PendingWrites(TransactionCheck inTransactionOn, AccessOf access);

    struct Kept {
        Write write;
        Cause cause = Cause::InUse;
        std::string detail;
        std::vector<platform::DatabaseFileUser> users;
    };

    // Keeps the write in the place of one of the same key, else after the others.
    void Put(Write write, const std::exception& failure, std::optional<std::size_t> place);
    std::optional<std::size_t> Find(const std::filesystem::path& file, const std::string& key) const;
    // Makes the kept writes of the file in order, up to the first refused; whether none is left.
    bool Replay(const std::filesystem::path& file);
    // Whether the file is held by another connection at this moment (it is not waited for).
    bool HeldNow(const std::filesystem::path& file) const;
    // Whether the file is the application database's.
    bool IsApplicationData(const std::filesystem::path& file) const;
    // Whether the file is the open project's, gone since it was opened.
    bool GoneProjectFile(const std::filesystem::path& file) const;
    bool Waiting(const std::filesystem::path& file, Cause cause) const;
    void Changed();

    TransactionCheck mInTransactionOn;
    AccessOf mAccess;
    std::vector<Kept> mWrites;
    std::function<void()> mListener;
    platform::Timer mRetry;
};
