#pragma once
// Which orders of the online ordering service were made from which project item (an album or a
// wall gallery), kept in the project database's ProjectItemOrders table: one row per link, no
// key, so the same pair may be stored, and counted, more than once. Rows are only inserted and
// deleted.
//
// Every function takes the database access of the storage engine the caller was handed and a project
// database of it (its ProjectDb), and works under that access's project database lock; a connection the
// caller opened stays open, one opened here is closed again. A database that is null or cannot be connected
// gives the function's empty result. Ids reach SQL only as bound parameters. Any thread; in use, the main
// thread.
#include "model/project/ProjectItemOrderState.h"
#include "platform/db/SQLiteDatabase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IDatabaseAccess;

namespace ProjectItemOrders {

using Database = std::shared_ptr<platform::SQLiteDatabase>;

using OrderState = ::ProjectItemOrderState;

// Links the order to the item. A failed insert is logged, not raised.
void AddOrder(IDatabaseAccess& files, const Database& db, const std::string& projectItemId,
              const std::string& orderId);
// The item's links; raises FException when the count cannot be read from a connected database.
std::int32_t CountOrders(IDatabaseAccess& files, const Database& db, const std::string& projectItemId);
// The order ids of the item's links, oldest link first; a failed query is logged and gives none.
std::vector<std::string> GetOrderIds(IDatabaseAccess& files, const Database& db,
                                     const std::string& projectItemId);
// Removes every link of the order, whatever its project item. A failed delete is logged.
void DeleteOrder(IDatabaseAccess& files, const Database& db, const std::string& orderId);
// Reads the item's orders from the service one by one, oldest link first, and stops at the first
// submitted one. When none is submitted but an order could not be read (the service did not
// return it, or the reply was unreadable), the state is Unknown: an order that may have been
// submitted is never reported as not submitted. Blocks for one service request per order read.
OrderState GetOrderState(IDatabaseAccess& files, const Database& db, const std::string& projectItemId);

} // namespace ProjectItemOrders
