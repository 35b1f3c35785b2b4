// The service's replies: JSON text read into values, and those values mapped onto every record
// class the service sends, as objects and as lists of objects.
#include "FuzzSupport.h"

#include "online/service/RoAWSFileDetails.h"
#include "online/service/RoCampaign.h"
#include "online/service/RoFile.h"
#include "online/service/RoHealth.h"
#include "online/service/RoImage.h"
#include "online/service/RoOrder.h"
#include "online/service/RoOrderItem.h"
#include "online/service/RoOrderMeta.h"
#include "online/service/RoProduct.h"
#include "online/service/RoProductInfo.h"
#include "online/service/RoSocial.h"
#include "online/service/RoSocialShareResult.h"
#include "online/service/RoUser.h"
#include "online/service/RoUserLog.h"
#include "online/service/RoUserSocial.h"
#include "online/service/RoUserSocialPage.h"

#include <memory>
#include <string_view>
#include <vector>

namespace {

template <typename... Records> std::vector<std::unique_ptr<RestObject>> MakeRecords() {
    std::vector<std::unique_ptr<RestObject>> records;
    (records.push_back(std::make_unique<Records>()), ...);
    return records;
}

void MapOntoEveryRecord(const platform::JSONItem& item) {
    if (!item.IsObject())
        return;
    for (auto& record :
         MakeRecords<RoAWSFileDetails, RoCampaign, RoFile, RoHealth, RoImage, RoOrder, RoOrderItem,
                     RoOrderMeta, RoProduct, RoProductInfo, RoSocial, RoSocialShareResult, RoUser, RoUserLog,
                     RoUserSocial, RoUserSocialPage>()) {
        try {
            record->FromJSON(item);
        } catch (const platform::JSONException&) {
            // A member of the wrong kind (a list where a value belongs): the reply is refused.
            continue;
        }
        const auto written = record->ToJSON().ToString();
        FUZZ_CHECK(platform::JSONItem::Parse(written).IsObject());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::InputScope scope;
    // The registry of unclaimed keys would otherwise carry one input's keys into the next.
    RestObject::SetMissingJSONKeys({});
    platform::JSONItem item;
    try {
        item = platform::JSONItem::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const platform::JSONException&) {
        return 0;
    }
    // What was read can be written and read back.
    const auto text = item.ToString();
    FUZZ_CHECK(platform::JSONItem::Parse(text).GetKind() == item.GetKind());

    MapOntoEveryRecord(item);
    if (item.IsArray())
        for (std::size_t i = 0; i < item.Count(); ++i)
            MapOntoEveryRecord(item.At(i));
    return 0;
}
