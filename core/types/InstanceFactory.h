#pragma once
// How the persistence engine makes the object for each row it loads. Stored classes register
// their constructor without parameters by class name at start-up; the factory itself knows only
// names, so it depends on none of the classes it creates.
#include <functional>
#include <memory>
#include <string>

class PersistentObject;

namespace GlobalDefs {

// What the factory needs to know of the type of the objects to create.
struct TypeInfo {
    std::string FullName;
    bool IsInterface = false;
};

using Constructor = std::function<std::shared_ptr<PersistentObject>()>;
// The text of a column of the row being loaded.
using RowColumnText = std::function<std::string(const std::string& column)>;

// Registers (or replaces) the constructor without parameters of a class. Names match without
// regard to letter case.
void RegisterConstructor(const std::string& fullName, Constructor constructor);
void UnregisterConstructor(const std::string& fullName);

// The class's constructor without parameters; empty when it has none registered.
Constructor GetParameterlessConstructor(const TypeInfo& type);

// The new object for a row of `tableName` loaded as `type`:
//  - canvas items (interface "ICanvasItem") are a DropZone or a CanvasText by their table; rows
//    of any other table, and any other interface, give nullptr;
//  - album pages are an AlbumPage, AlbumSinglePage or AlbumCover by their "PageType" column; an
//    unknown page type is logged and loads as an AlbumPage;
//  - any other class is made with its constructor without parameters.
// Raises FException when the class to make has no registered constructor.
std::shared_ptr<PersistentObject> CreateInstance(const TypeInfo& type, const RowColumnText& row,
                                                 const std::string& tableName);

} // namespace GlobalDefs
