#include "online/service/RoOrderMeta.h"

const Introspection::TypeInfo& RoOrderMeta::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info("RoOrderMeta", &RestObject::ClassInfo(), {},
                               {
                                   Property("Id", &RoOrderMeta::Id, {{"json", "id"}}),
                                   Property("OrderId", &RoOrderMeta::OrderId, {{"json", "orderId"}}),
                                   Property("MetaKey", &RoOrderMeta::MetaKey, {{"json", "metaKey"}}),
                                   Property("Label", &RoOrderMeta::Label, {{"json", "label"}}),
                                   Property("ValueType", &RoOrderMeta::ValueType, {{"json", "valueType"}}),
                                   Property("StringVal", &RoOrderMeta::StringVal, {{"json", "stringVal"}}),
                                   Property("IntVal", &RoOrderMeta::IntVal, {{"json", "intVal"}}),
                                   Property("DoubleVal", &RoOrderMeta::DoubleVal, {{"json", "doubleVal"}}),
                                   Property("BigDecVal", &RoOrderMeta::BigDecVal, {{"json", "bigDecVal"}}),
                                   Property("BoolValue", &RoOrderMeta::BoolValue, {{"json", "boolVal"}}),
                                   Property("DateVal", &RoOrderMeta::DateVal, {{"json", "dateVal"}}),
                               },
                               Factory<RoOrderMeta>());
    return info;
}
