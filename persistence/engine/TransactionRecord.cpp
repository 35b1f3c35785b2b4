#include "persistence/engine/TransactionRecord.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

std::atomic<std::uint64_t> sLastEpoch{0};

} // namespace

TransactionRecord::TransactionRecord(std::filesystem::path file)
    : mFile(std::move(file)), mEpoch(sLastEpoch.fetch_add(1) + 1) {}

void TransactionRecord::Finish(Outcome outcome) {
    mRows.clear();
    mLastTable = nullptr;
    mLastRows = nullptr;
    mRowMemory.release();
    mTexts.clear();
    mTextsEnd = nullptr;
    mTextsLeft = 0;
    mGroupings.clear();
    mGroupingsHeld = false;
    mIdKeys.clear();
    mInsertRecords.clear();
    mOutcome.store(outcome);
}

bool TransactionRecord::NoteRow(const std::string& table, const std::string& id) {
    // An ended record knows no row.
    if (mOutcome.load() != Outcome::Open)
        return true;
    // Ids are compared as stored text.
    auto& rows = RowsOf(table);
    // One search: a new id goes in as the caller's text and is kept once it is in.
    const auto [row, added] = rows.insert(Known(id));
    if (!added)
        return false;
    try {
        row->text = KeepText(id);
    } catch (...) {
        rows.erase(row);
        throw;
    }
    return true;
}

TransactionRecord::TextSet& TransactionRecord::RowsOf(const std::string& table) {
    // A save notes row after row of one table: its set is found without hashing its name again.
    if (mLastTable != nullptr && *mLastTable == table)
        return *mLastRows;
    auto found = mRows.find(table);
    if (found == mRows.end())
        found = mRows.try_emplace(table, NewTextSet()).first;
    mLastTable = &found->first;
    mLastRows = found->second;
    return *mLastRows;
}

TransactionRecord::TextSet* TransactionRecord::NewTextSet() {
    // Never destroyed: every byte it takes comes from mRowMemory, released at once.
    return new (mRowMemory.allocate(sizeof(TextSet), alignof(TextSet))) TextSet(&mRowMemory);
}

std::string_view TransactionRecord::KeepText(std::string_view text) {
    constexpr std::size_t kBlockBytes = 64 * 1024;
    if (text.size() > mTextsLeft) {
        // A text longer than a block gets one of its own.
        const auto size = std::max(kBlockBytes, text.size());
        mTexts.emplace_back(new char[size]);
        mTextsEnd = mTexts.back().get();
        mTextsLeft = size;
    }
    char* kept = mTextsEnd;
    std::copy(text.begin(), text.end(), kept);
    mTextsEnd += text.size();
    mTextsLeft -= text.size();
    return {kept, text.size()};
}

void TransactionRecord::ForgetRow(const std::string& table, const std::string& id) {
    if (const auto found = mRows.find(table); found != mRows.end())
        if (const auto row = found->second->find(Known(id)); row != found->second->end())
            found->second->erase(row);
}

bool TransactionRecord::KnowsRow(const std::string& table, const std::string& id) const {
    if (mOutcome.load() != Outcome::Open)
        return false;
    const auto found = mRows.find(table);
    return found != mRows.end() && found->second->contains(Known(id));
}

platform::DatabaseRecord& TransactionRecord::InsertRecord(const std::type_info& type) {
    // A few classes at most: looked for in turn.
    for (auto& [kept, record] : mInsertRecords)
        if (*kept == type)
            return *record;
    return *mInsertRecords.emplace_back(&type, std::make_unique<platform::DatabaseRecord>()).second;
}

std::optional<bool> TransactionRecord::IdIsKey(const std::string& table) const {
    if (mOutcome.load() != Outcome::Open)
        return std::nullopt;
    const auto found = mIdKeys.find(table);
    return found == mIdKeys.end() ? std::nullopt : std::optional<bool>(found->second);
}

void TransactionRecord::NoteIdIsKey(const std::string& table, bool key) {
    if (mOutcome.load() == Outcome::Open)
        mIdKeys[table] = key;
}

const TransactionRecord::RowGroups* TransactionRecord::FindRowGroups(const std::string& table,
                                                                     const std::string& column,
                                                                     std::int64_t changes) const {
    if (mOutcome.load() != Outcome::Open)
        return nullptr;
    const auto found = mGroupings.find({table, column});
    if (found == mGroupings.end() || !found->second.held || found->second.changes != changes)
        return nullptr;
    return &found->second.groups;
}

const TransactionRecord::RowGroups& TransactionRecord::KeepRowGroups(const std::string& table,
                                                                     const std::string& column,
                                                                     std::int64_t changes, RowGroups groups) {
    auto& grouping = mGroupings[{table, column}];
    grouping.changes = changes;
    grouping.held = true;
    mGroupingsHeld = true;
    grouping.groups = std::move(groups);
    grouping.groupOf.clear();
    for (const auto& [parent, ids] : grouping.groups)
        for (const auto& id : ids)
            grouping.groupOf.emplace(id, parent);
    return grouping.groups;
}

bool TransactionRecord::NoteLookup(const std::string& table, const std::string& column,
                                   std::int64_t changes) {
    auto& grouping = mGroupings[{table, column}];
    const bool unchanged = grouping.lastLookup == changes;
    grouping.lastLookup = changes;
    return unchanged && !grouping.refused;
}

void TransactionRecord::RefuseRowGroups(const std::string& table, const std::string& column) {
    auto& grouping = mGroupings[{table, column}];
    grouping.refused = true;
    grouping.held = false;
    grouping.groups.clear();
    grouping.groupOf.clear();
}

void TransactionRecord::Ungroup(Grouping& grouping, const std::string& id) {
    const auto found = grouping.groupOf.find(id);
    if (found == grouping.groupOf.end())
        return;
    auto& ids = grouping.groups[found->second];
    std::erase(ids, id);
    if (ids.empty())
        grouping.groups.erase(found->second);
    grouping.groupOf.erase(found);
}

void TransactionRecord::Regroup(Grouping& grouping, const std::string& column, const std::string& id,
                                const WrittenValue& written, bool inserted) {
    const auto value = written(column);
    if (!value) {
        // An update that left the column alone leaves the row where it was.
        if (!inserted)
            return;
        grouping.held = false;
        return;
    }
    Ungroup(grouping, id);
    if (platform::IsSqlNull(*value))
        return;
    const auto* text = std::get_if<std::string>(&*value);
    if (text == nullptr) {
        grouping.held = false;
        return;
    }
    grouping.groups[*text].push_back(id);
    grouping.groupOf.emplace(id, *text);
}

void TransactionRecord::NoteWrite(const std::string& table, const std::string& id,
                                  const WrittenValue& written, bool inserted, std::int64_t before,
                                  std::int64_t after) {
    // Only a grouping held carries on, and a save that writes a new graph holds none.
    if (mOutcome.load() != Outcome::Open || after == before || !mGroupingsHeld)
        return;
    for (auto& [key, grouping] : mGroupings) {
        if (!grouping.held || grouping.changes != before || after != before + 1)
            continue;
        grouping.changes = after;
        if (key.first != table)
            continue;
        if (written)
            Regroup(grouping, key.second, id, written, inserted);
        else
            Ungroup(grouping, id);
    }
}
