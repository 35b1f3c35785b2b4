#pragma once
// How the persistence engine makes the object for each row it loads. The libraries that define
// stored classes register their descriptors at start-up; the factory knows classes only by name,
// so it depends on none of the classes it creates.
#include "core/reflection/TypeInfo.h"

#include <memory>
#include <string_view>

namespace platform {
class RecordSet;
}

namespace GlobalDefs {

// Makes a described class known by its full name (the descriptor must live for the whole run).
// Registering a name again replaces the earlier descriptor. Names match without regard to case.
void RegisterClass(const Introspection::TypeInfo& type);
void UnregisterClass(std::string_view fullName);

// The new object, kept in `storage`, for the current row of `row`, which comes from `tableName`,
// loaded as `type`:
//  - canvas items (interface "ICanvasItem") are a DropZone or a CanvasText by their table; rows of
//    any other table, and any other interface, give nullptr;
//  - album pages are an AlbumPage, AlbumSinglePage or AlbumCover by their "PageType" column; an
//    unknown page type is logged and loads as an AlbumPage;
//  - any other class is made by its descriptor.
// Raises FException when the class to make is not registered or its descriptor makes none.
std::shared_ptr<Introspection::Reflectable> CreateInstance(const Introspection::TypeInfo& type,
                                                           const platform::RecordSet& row,
                                                           std::string_view tableName,
                                                           Introspection::Storage& storage);

} // namespace GlobalDefs
