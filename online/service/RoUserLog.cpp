#include "online/service/RoUserLog.h"

const Introspection::TypeInfo& RoUserLog::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info("RoUserLog", &RestObject::ClassInfo(), {},
                               {
                                   Property("Category", &RoUserLog::Category, {{"json", "category"}}),
                                   Property("Data", &RoUserLog::Data, {{"json", "data"}}),
                                   Property("Date", &RoUserLog::Date, {{"json", "date"}}),
                                   Property("Id", &RoUserLog::Id, {{"json", "id"}}),
                                   Property("UserId", &RoUserLog::UserId, {{"json", "userId"}}),
                                   Property("Version", &RoUserLog::Version, {{"json", "version"}}),
                               },
                               Factory<RoUserLog>());
    return info;
}
