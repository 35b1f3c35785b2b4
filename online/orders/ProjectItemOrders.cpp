#include "online/orders/ProjectItemOrders.h"

#include "core/log/AppLog.h"
#include "core/threads/SimpleLock.h"
#include "core/types/FException.h"
#include "online/orders/OrderStates.h"
#include "online/service/RestConnector.h"
#include "persistence/engine/DatabaseAccess.h"
#include "platform/Thread.h"
#include "platform/db/RecordSet.h"

#include <optional>
#include <stdexcept>

namespace ProjectItemOrders {
namespace {

constexpr const char* kSender = "ProjectItemOrders";

// The database connected for one operation, under the project database's lock. A connection the
// caller had open is left open: closing it would roll back the caller's transaction.
class Connection {
public:
    Connection(IDatabaseAccess& files, const Database& db) : mDb(db) {
        if (!mDb)
            return;
        mHold.emplace(files.ProjDbLock());
        mWasConnected = mDb->IsConnected();
        mConnected = mDb->Connect();
        if (!mConnected)
            AppLog::Error(kSender, "PROJDB: Could not connect to the project database");
    }
    ~Connection() {
        if (mConnected && !mWasConnected)
            mDb->Close();
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    explicit operator bool() const { return mConnected; }
    platform::SQLiteDatabase* operator->() const { return mDb.get(); }

private:
    Database mDb;
    std::optional<SimpleLock::Hold> mHold;
    bool mWasConnected = false;
    bool mConnected = false;
};

void LogFailure(const Connection& db, const std::string& what) {
    if (db->Error())
        AppLog::Error(kSender, "PROJDB: " + what + ": " + db->ErrorMessage());
}

// The status texts of an order that has been submitted for production or got further.
bool IsSubmitted(const RoOrder& order) {
    using GlobalDefs::ProcessingStatus;
    switch (GlobalDefs::ProcessingStatusFromText(order.OrderStatus)) {
    case ProcessingStatus::Completed:
    case ProcessingStatus::Submitted:
    case ProcessingStatus::Received:
    case ProcessingStatus::Production:
    case ProcessingStatus::Shipped:
        return true;
    default:
        return false;
    }
}

} // namespace

void AddOrder(IDatabaseAccess& files, const Database& db, const std::string& projectItemId,
              const std::string& orderId) {
    Connection connection(files, db);
    if (!connection)
        return;
    connection->SQLExecute("INSERT INTO ProjectItemOrders (ProjectItemId, OrderId) VALUES (?, ?)",
                           {projectItemId, orderId});
    LogFailure(connection, "Could not link order " + orderId + " to project item " + projectItemId);
}

std::int32_t CountOrders(IDatabaseAccess& files, const Database& db, const std::string& projectItemId) {
    Connection connection(files, db);
    if (!connection)
        return 0;
    const auto rs = connection->SQLSelect("SELECT COUNT(*) FROM ProjectItemOrders WHERE ProjectItemId = ?",
                                          {projectItemId});
    if (!rs || rs->AfterLastRow())
        throw FException("PROJDB: Could not count the orders of project item " + projectItemId + ": " +
                         connection->ErrorMessage());
    return rs->IdxField(1)->IntegerValue();
}

std::vector<std::string> GetOrderIds(IDatabaseAccess& files, const Database& db,
                                     const std::string& projectItemId) {
    std::vector<std::string> ids;
    Connection connection(files, db);
    if (!connection)
        return ids;
    // Without a key the rows come in the order they were linked.
    const auto rs = connection->SQLSelect(
        "SELECT OrderId FROM ProjectItemOrders WHERE ProjectItemId = ? ORDER BY rowid", {projectItemId});
    if (!rs) {
        LogFailure(connection, "Could not read the orders of project item " + projectItemId);
        return ids;
    }
    for (; !rs->AfterLastRow(); rs->MoveNext()) {
        ids.push_back(rs->IdxField(1)->StringValue());
        platform::YieldToNextThread();
    }
    return ids;
}

void DeleteOrder(IDatabaseAccess& files, const Database& db, const std::string& orderId) {
    Connection connection(files, db);
    if (!connection)
        return;
    connection->SQLExecute("DELETE FROM ProjectItemOrders WHERE OrderId = ?", {orderId});
    LogFailure(connection, "Could not remove the links of order " + orderId);
}

OrderState GetOrderState(IDatabaseAccess& files, const Database& db, const std::string& projectItemId) {
    // The ids are read first, so the project database is not held while the service answers.
    const auto orderIds = GetOrderIds(files, db, projectItemId);
    if (orderIds.empty())
        return OrderState::NotOrdered;
    bool unread = false;
    for (const auto& orderId : orderIds) {
        try {
            const auto order = RestConnector::GetOrder(orderId);
            if (order && IsSubmitted(*order))
                return OrderState::Submitted;
            unread = unread || !order;
        } catch (const std::runtime_error& error) {
            AppLog::Error(kSender,
                          "Could not retireive order status for order " + orderId + "\n" + error.what());
            unread = true;
        }
        platform::YieldToNextThread();
    }
    return unread ? OrderState::Unknown : OrderState::NotSubmitted;
}

} // namespace ProjectItemOrders
