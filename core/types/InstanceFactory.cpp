#include "core/types/InstanceFactory.h"

#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "core/types/TextCompare.h"

#include <map>
#include <mutex>

namespace GlobalDefs {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, Constructor> constructors; // keyed by the lower-case name
};

Registry& Constructors() {
    static Registry registry;
    return registry;
}

std::shared_ptr<PersistentObject> Make(const std::string& className) {
    const Constructor constructor = GetParameterlessConstructor({className, false});
    if (!constructor)
        throw FException("No constructor without parameters is registered for " + className);
    return constructor();
}

std::string AlbumPageClass(const RowColumnText& row) {
    if (!row)
        throw FException("No row to read the album page type from");
    const std::string pageType = row("PageType");
    if (EqualsIgnoringCase(pageType, "AlbumDouble"))
        return "AlbumPage";
    if (EqualsIgnoringCase(pageType, "AlbumSingle"))
        return "AlbumSinglePage";
    if (EqualsIgnoringCase(pageType, "AlbumCover"))
        return "AlbumCover";
    AppLog::Error(nullptr, "Unknown Album PageType = '" + pageType + "', defaulting to generic AlbumPage");
    return "AlbumPage";
}

} // namespace

void RegisterConstructor(const std::string& fullName, Constructor constructor) {
    std::lock_guard lock(Constructors().mutex);
    Constructors().constructors[LowerCased(fullName)] = std::move(constructor);
}

void UnregisterConstructor(const std::string& fullName) {
    std::lock_guard lock(Constructors().mutex);
    Constructors().constructors.erase(LowerCased(fullName));
}

Constructor GetParameterlessConstructor(const TypeInfo& type) {
    if (type.IsInterface)
        return {};
    std::lock_guard lock(Constructors().mutex);
    const auto found = Constructors().constructors.find(LowerCased(type.FullName));
    return found == Constructors().constructors.end() ? Constructor{} : found->second;
}

std::shared_ptr<PersistentObject> CreateInstance(const TypeInfo& type, const RowColumnText& row,
                                                 const std::string& tableName) {
    if (type.IsInterface) {
        if (!EqualsIgnoringCase(type.FullName, "ICanvasItem"))
            return nullptr;
        if (EqualsIgnoringCase(tableName, "DropZone"))
            return Make("DropZone");
        if (EqualsIgnoringCase(tableName, "CanvasText"))
            return Make("CanvasText");
        return nullptr;
    }
    if (EqualsIgnoringCase(type.FullName, "AlbumPage"))
        return Make(AlbumPageClass(row));
    return Make(type.FullName);
}

} // namespace GlobalDefs
