#include "core/types/InstanceFactory.h"

#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "core/types/TextCompare.h"
#include "platform/db/RecordSet.h"

#include <map>
#include <mutex>
#include <string>

namespace GlobalDefs {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, const Introspection::TypeInfo*, LessIgnoringCase> classes;
};

Registry& Classes() {
    static Registry registry;
    return registry;
}

std::shared_ptr<Introspection::Reflectable> Make(const Introspection::TypeInfo& type,
                                                 Introspection::Storage& storage) {
    if (!type.CanCreate())
        throw FException(type.FullName() + " has no constructor for loading");
    return type.CreateInstance(storage);
}

std::shared_ptr<Introspection::Reflectable> Make(const std::string& className,
                                                 Introspection::Storage& storage) {
    const Introspection::TypeInfo* type = nullptr;
    {
        std::lock_guard lock(Classes().mutex);
        if (const auto found = Classes().classes.find(className); found != Classes().classes.end())
            type = found->second;
    }
    if (!type)
        throw FException("The class " + className + " is not registered for loading");
    return Make(*type, storage);
}

std::string AlbumPageClass(const platform::RecordSet& row) {
    const platform::DatabaseField* field = row.Field("PageType");
    const std::string pageType = field ? field->StringValue() : std::string();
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

void RegisterClass(const Introspection::TypeInfo& type) {
    std::lock_guard lock(Classes().mutex);
    Classes().classes.insert_or_assign(type.FullName(), &type);
}

void UnregisterClass(std::string_view fullName) {
    std::lock_guard lock(Classes().mutex);
    if (const auto found = Classes().classes.find(fullName); found != Classes().classes.end())
        Classes().classes.erase(found);
}

std::shared_ptr<Introspection::Reflectable> CreateInstance(const Introspection::TypeInfo& type,
                                                           const platform::RecordSet& row,
                                                           std::string_view tableName,
                                                           Introspection::Storage& storage) {
    if (type.IsInterface()) {
        if (!EqualsIgnoringCase(type.FullName(), "ICanvasItem"))
            return nullptr;
        if (EqualsIgnoringCase(tableName, "DropZone"))
            return Make(std::string("DropZone"), storage);
        if (EqualsIgnoringCase(tableName, "CanvasText"))
            return Make(std::string("CanvasText"), storage);
        return nullptr;
    }
    if (EqualsIgnoringCase(type.FullName(), "AlbumPage"))
        return Make(AlbumPageClass(row), storage);
    return Make(type, storage);
}

} // namespace GlobalDefs
