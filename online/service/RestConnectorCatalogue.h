#pragma once
// The service's print-lab catalogue: partner labs, single products with their size records and
// the data-sync package that carries the whole catalogue. Dates in queries are UTC.
#include "core/types/Date.h"
#include "core/types/Guid.h"
#include "platform/JSONItem.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class PrintSize;

namespace RestConnector {

// Seconds without progress after which the package request gives up; it is large, so generous.
inline constexpr int kDataSyncPackageTimeout = 120;

// The partner labs (an array of user records); nothing when the service fails or says "error".
std::optional<platform::JSONItem> GetPartnerCompanies();
std::optional<platform::JSONItem> GetPartnerCompaniesSince(const Date& since);
std::optional<platform::JSONItem> GetCompany(const Guid& companyId);
// Nothing unless the service answers with status 200 and JSON.
std::optional<platform::JSONItem> GetProduct(const Guid& productId);
std::optional<platform::JSONItem> GetProductSize(const Guid& productId);
// A new, unsaved print size from the product and its size record (a missing size record leaves
// the units empty and the sizes 0); null when the product cannot be read.
std::shared_ptr<PrintSize> GetPrintSize(const Guid& productId);

// The reply of the package request: status (0 when no reply came) and body. Runs on the main
// thread exactly once, also after a failed connection or a time-out.
using DataSyncPackageHandler = std::function<void(int status, const std::string& content)>;
// Starts the request for the catalogue changed since `lastModified` and returns at once.
void RequestDataSyncPackage(const Date& lastModified, DataSyncPackageHandler handler);

} // namespace RestConnector
