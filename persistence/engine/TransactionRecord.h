#pragma once
// What the engine knows of one transaction on one database file: its place in the order in
// which transactions began (its epoch), how it ended, and while it is open, which rows of the
// file it has seen to exist.
//
// A snapshot that a write refreshes names the transaction that wrote it, so a save can tell
// whether the snapshot is the row as stored in the file it writes to: the transaction must be
// on that file and must not have been rolled back. An object whose snapshot cannot show this is
// written whatever it holds.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_set>

class TransactionRecord {
public:
    enum class Outcome { Open, Committed, RolledBack };

    // A record of a transaction that begins now, with the next epoch.
    explicit TransactionRecord(std::filesystem::path file);
    TransactionRecord(const TransactionRecord&) = delete;
    TransactionRecord& operator=(const TransactionRecord&) = delete;

    const std::filesystem::path& File() const { return mFile; }
    // Rises with every transaction begun in the run, on any thread and file.
    std::uint64_t Epoch() const { return mEpoch; }
    Outcome GetOutcome() const { return mOutcome.load(); }
    // Ends the record: the rows it knew are forgotten, they may change once the lock is left.
    void Finish(Outcome outcome);

    // Rows known to exist in the file while the transaction is open. Only the thread that runs
    // the transaction calls these.
    void NoteRow(const std::string& table, const std::string& id);
    void ForgetRow(const std::string& table, const std::string& id);
    bool KnowsRow(const std::string& table, const std::string& id) const;

private:
    static std::string Key(const std::string& table, const std::string& id);

    std::filesystem::path mFile;
    std::uint64_t mEpoch;
    std::atomic<Outcome> mOutcome{Outcome::Open};
    std::unordered_set<std::string> mRows;
};
