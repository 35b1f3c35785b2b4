#pragma once
// The attributes of a property stored in a column, as descriptor tables of stored classes write them.
#include "core/reflection/TypeInfo.h"

inline Introspection::AttributeList Column(const char* name) {
    return {{"persist", "True"}, {"column", name}};
}
// The column that holds the id of the parent row.
inline Introspection::AttributeList ParentIdColumn(const char* name) {
    return {{"persist", "True"}, {"column", name}, {"parentId", "True"}};
}
// The column that holds the position among the parent's children.
inline Introspection::AttributeList SortIndexColumn(const char* name) {
    return {{"persist", "True"}, {"column", name}, {"sortIndex", "True"}};
}
