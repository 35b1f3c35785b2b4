#include "online/RoHealth.h"

const std::vector<JsonProperty>& RoHealth::JsonProperties() const {
    static const std::vector<JsonProperty> properties = JsonPropertyList<RoHealth>()
                                                            .Add("database", "database", &RoHealth::database)
                                                            .Add("hello", "hello", &RoHealth::hello)
                                                            .Add("status", "status", &RoHealth::status);
    return properties;
}
