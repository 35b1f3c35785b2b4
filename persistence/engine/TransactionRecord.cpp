#include "persistence/engine/TransactionRecord.h"

#include <utility>

namespace {

std::atomic<std::uint64_t> sLastEpoch{0};

} // namespace

TransactionRecord::TransactionRecord(std::filesystem::path file)
    : mFile(std::move(file)), mEpoch(sLastEpoch.fetch_add(1) + 1) {}

void TransactionRecord::Finish(Outcome outcome) {
    mRows.clear();
    mOutcome.store(outcome);
}

std::string TransactionRecord::Key(const std::string& table, const std::string& id) {
    // Ids are compared as stored text; the separator cannot occur in a table name.
    return table + '\n' + id;
}

void TransactionRecord::NoteRow(const std::string& table, const std::string& id) {
    if (mOutcome.load() == Outcome::Open)
        mRows.insert(Key(table, id));
}

void TransactionRecord::ForgetRow(const std::string& table, const std::string& id) {
    mRows.erase(Key(table, id));
}

bool TransactionRecord::KnowsRow(const std::string& table, const std::string& id) const {
    return mOutcome.load() == Outcome::Open && mRows.count(Key(table, id)) != 0;
}
