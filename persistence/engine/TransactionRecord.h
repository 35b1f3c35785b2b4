#pragma once
// What the engine knows of one transaction on one database file: its place in the order in
// which transactions began (its epoch), how it ended, and while it is open, which rows of the
// file it has seen to exist.
//
// A snapshot that a write refreshes names the transaction that wrote it, so a save can tell
// whether the snapshot is the row as stored in the file it writes to: the transaction must be
// on that file and must not have been rolled back. An object whose snapshot cannot show this is
// written whatever it holds.
#include "platform/db/DatabaseRecord.h"
#include "platform/db/SqlValue.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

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
    // the transaction calls these. NoteRow: true when the row was not known before.
    bool NoteRow(const std::string& table, const std::string& id);
    void ForgetRow(const std::string& table, const std::string& id);
    bool KnowsRow(const std::string& table, const std::string& id) const;

    // The stored ids of a table's rows grouped by the text of one of its columns, as a save
    // walking a graph asks for the children of each parent in turn. A grouping holds only while
    // the connection's count of changed rows (SQLiteDatabase::TotalChanges) is the one it was read
    // at: any write since, of this program or of a trigger, may have moved rows between parents.
    using RowGroups = std::unordered_map<std::string, std::vector<std::string>>;
    // The grouping read at `changes`; nullptr when there is none, or the count has moved since.
    const RowGroups* FindRowGroups(const std::string& table, const std::string& column,
                                   std::int64_t changes) const;
    const RowGroups& KeepRowGroups(const std::string& table, const std::string& column, std::int64_t changes,
                                   RowGroups groups);
    // Records a lookup of one table's column made at `changes`. True when the lookup before it
    // saw the same count: lookups with no write between them (an unchanged graph's) are worth
    // one read of the whole table, those of a graph being written are not. Never for a refused
    // column.
    bool NoteLookup(const std::string& table, const std::string& column, std::int64_t changes);
    // The column holds values a grouping by text would misread: its lookups go to the file.
    void RefuseRowGroups(const std::string& table, const std::string& column);

    // Whether the table's Id is its key, so that the file refuses a second row of one Id, as the
    // transaction found it; nullopt before it looked.
    std::optional<bool> IdIsKey(const std::string& table) const;
    void NoteIdIsKey(const std::string& table, bool key);

    // The record the inserts of objects of one class fill, kept while the transaction is open: a
    // save inserts thousands of rows of a few classes, whose records are filled again in the room
    // the row before took instead of built anew. It holds what the last insert left in it.
    platform::DatabaseRecord& InsertRecord(const std::type_info& type);

    // The value one write gave a column of its row; nullopt when the write did not set it.
    using WrittenValue = std::function<std::optional<platform::SqlValue>(const std::string& column)>;
    // Keeps the groupings up to date with one row written through the engine while the count of
    // changed rows went from `before` to `after`: the row of `table` with the stored Id `id`,
    // inserted (`inserted`: a column it did not set holds its default, unknown here) or updated,
    // or deleted when `written` is empty. A grouping is carried on only when it was read at
    // `before` and the count moved by this one row at most; any other change lets it lapse.
    void NoteWrite(const std::string& table, const std::string& id, const WrittenValue& written,
                   bool inserted, std::int64_t before, std::int64_t after);

private:
    // Hashes texts and views of them alike, so that looking a row up builds no text.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    // A row's id with its hash, worked out once for a lookup and the note that follows it.
    struct KnownId {
        // Pointed at the record's own copy once the id is kept; equal text, so the set's order holds.
        mutable std::string_view text;
        std::size_t hash;
        bool operator==(const KnownId& other) const { return text == other.text; }
    };
    struct KnownIdHash {
        std::size_t operator()(const KnownId& id) const { return id.hash; }
    };
    static KnownId Known(std::string_view id) { return {id, TextHash{}(id)}; }
    // The ids are views of texts the record keeps in mTexts; the set's nodes come from mRowMemory.
    using TextSet = std::pmr::unordered_set<KnownId, KnownIdHash>;
    // Keeps a copy of the text for as long as the record is open: a save notes thousands of rows,
    // whose ids are kept in large blocks rather than one allocation each.
    std::string_view KeepText(std::string_view text);
    // A set of a table's ids made in mRowMemory, which gives its room back with the rest when the
    // record ends, without the set's nodes being visited one by one to be let go of.
    TextSet* NewTextSet();
    // The set of the table's ids, made when there is none yet.
    TextSet& RowsOf(const std::string& table);

    struct Grouping {
        std::int64_t lastLookup = -1;
        std::int64_t changes = -1;
        bool held = false;
        bool refused = false;
        RowGroups groups;
        std::unordered_map<std::string, std::string> groupOf; // stored Id -> its group
    };
    // Moves the row into the group its written value names; the grouping lapses when the value
    // is unknown or no text.
    static void Regroup(Grouping& grouping, const std::string& column, const std::string& id,
                        const WrittenValue& written, bool inserted);
    static void Ungroup(Grouping& grouping, const std::string& id);

    std::filesystem::path mFile;
    std::uint64_t mEpoch;
    std::atomic<Outcome> mOutcome{Outcome::Open};
    // A save notes the rows of every graph it walks, the file's other albums' too: their nodes
    // are taken from large blocks, side by side in the order noted, and given back at once when
    // the record ends, not one by one.
    std::pmr::monotonic_buffer_resource mRowMemory;
    std::unordered_map<std::string, TextSet*, TextHash, std::equal_to<>> mRows; // table -> stored ids
    // The entry of mRows met last: its table's name and its set.
    const std::string* mLastTable = nullptr;
    TextSet* mLastRows = nullptr;
    std::vector<std::unique_ptr<char[]>> mTexts;
    char* mTextsEnd = nullptr;  // where the next text goes in the last block
    std::size_t mTextsLeft = 0; // free bytes after it
    std::map<std::pair<std::string, std::string>, Grouping> mGroupings;
    bool mGroupingsHeld = false;                   // some grouping was kept since the record began
    std::unordered_map<std::string, bool> mIdKeys; // table -> whether its Id is its key
    std::vector<std::pair<const std::type_info*, std::unique_ptr<platform::DatabaseRecord>>> mInsertRecords;
};
