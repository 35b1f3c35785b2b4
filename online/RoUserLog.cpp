#include "online/RoUserLog.h"

const std::vector<JsonProperty>& RoUserLog::JsonProperties() const {
    static const std::vector<JsonProperty> properties = JsonPropertyList<RoUserLog>()
                                                            .Add("Category", "category", &RoUserLog::Category)
                                                            .Add("Data", "data", &RoUserLog::Data)
                                                            .Add("Date", "date", &RoUserLog::Date)
                                                            .Add("Id", "id", &RoUserLog::Id)
                                                            .Add("UserId", "userId", &RoUserLog::UserId)
                                                            .Add("Version", "version", &RoUserLog::Version);
    return properties;
}
