#pragma once
// A value as it travels to and from an SQLite column: NULL, integer, real, text or bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

using SqlBlob = std::vector<std::uint8_t>;
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string, SqlBlob>;

inline bool IsSqlNull(const SqlValue& value) {
    return std::holds_alternative<std::monostate>(value);
}

// Table and column names are the only text put into SQL; they must match
// ^[A-Za-z_][A-Za-z0-9_]*$ so that no name taken from data can change a statement.
bool IsSqlIdentifier(std::string_view name);
// The name in double quotes. Throws std::invalid_argument for a name that is not an identifier.
std::string QuoteSqlIdentifier(std::string_view name);

// SQLite's primary result codes that callers act on.
namespace SqlResult {
inline constexpr int kOk = 0;
inline constexpr int kError = 1;
inline constexpr int kPerm = 3;
inline constexpr int kBusy = 5;
inline constexpr int kLocked = 6;
inline constexpr int kReadOnly = 8;
inline constexpr int kIoErr = 10;
inline constexpr int kFull = 13;
inline constexpr int kCantOpen = 14;
inline constexpr int kConstraint = 19;
inline constexpr int kMisuse = 21;
inline constexpr int kNotADatabase = 26;
} // namespace SqlResult

} // namespace platform
