#pragma once
// The column kinds the persistence engine chooses for a property type. The numbers never change.
#include <cstdint>

namespace GlobalDefs {

enum class EnumSqlDataType : std::int32_t {
    Blob = 0,
    Boolean = 1,
    Currency = 2,
    Date = 3,
    Integer = 4,
    Int64 = 5,
    Picture = 6,
    Double = 7,
    Text = 8
};

} // namespace GlobalDefs
