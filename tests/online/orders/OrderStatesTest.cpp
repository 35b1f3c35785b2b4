#include "online/orders/OrderStates.h"

#include "core/types/GlobalDefs.h"

#include <gtest/gtest.h>

using namespace GlobalDefs;

TEST(OrderStates, StoredValuesNeverChange) {
    EXPECT_EQ(ToInt(UploadStatus::Paused), 4);
    EXPECT_EQ(ToInt(ProcessingStatus::NotFound), 12);
}

TEST(OrderStates, ServiceTextsAndSortCaptions) {
    EXPECT_EQ(ProcessingStatusFromText("SHIPPED"), ProcessingStatus::Shipped);
    EXPECT_EQ(ProcessingStatusFromText("shipped"), ProcessingStatus::Shipped);
    EXPECT_EQ(ProcessingStatusFromText("LOST IN THE MAIL"), ProcessingStatus::Unknown);
    EXPECT_EQ(OrderCompareFieldFromCaption("Album Name"), OrderCompareField::Name);
    EXPECT_EQ(OrderCompareFieldFromCaption("Something else"), OrderCompareField::ManifestDate);
}
