#include "online/service/RoHealth.h"

const Introspection::TypeInfo& RoHealth::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info("RoHealth", &RestObject::ClassInfo(), {},
                               {
                                   Property("database", &RoHealth::database, {{"json", "database"}}),
                                   Property("hello", &RoHealth::hello, {{"json", "hello"}}),
                                   Property("status", &RoHealth::status, {{"json", "status"}}),
                               },
                               Factory<RoHealth>());
    return info;
}
