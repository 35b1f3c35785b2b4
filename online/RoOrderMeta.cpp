#include "online/RoOrderMeta.h"

const std::vector<JsonProperty>& RoOrderMeta::JsonProperties() const {
    static const std::vector<JsonProperty> properties =
        JsonPropertyList<RoOrderMeta>()
            .Add("Id", "id", &RoOrderMeta::Id)
            .Add("OrderId", "orderId", &RoOrderMeta::OrderId)
            .Add("MetaKey", "metaKey", &RoOrderMeta::MetaKey)
            .Add("Label", "label", &RoOrderMeta::Label)
            .Add("ValueType", "valueType", &RoOrderMeta::ValueType)
            .Add("StringVal", "stringVal", &RoOrderMeta::StringVal)
            .Add("IntVal", "intVal", &RoOrderMeta::IntVal)
            .Add("DoubleVal", "doubleVal", &RoOrderMeta::DoubleVal)
            .Add("BigDecVal", "bigDecVal", &RoOrderMeta::BigDecVal)
            .Add("BoolVal", "boolVal", &RoOrderMeta::BoolVal)
            .Add("DateVal", "dateVal", &RoOrderMeta::DateVal);
    return properties;
}
