#include "model/dropzones/ZoneLayoutKinds.h"

#include "core/types/GlobalDefs.h"

#include <gtest/gtest.h>

using namespace GlobalDefs;

TEST(ZoneLayoutKinds, StoredValuesNeverChange) {
    EXPECT_EQ(ToInt(EnumAspectRatio::Any), 6);
    EXPECT_EQ(ToInt(EnumImageAlignment::Outside), 6);
}

TEST(ZoneLayoutKinds, RatioFiltersAndMirroredAlignments) {
    EXPECT_TRUE(AspectRatioMatches(EnumAspectRatio::Any, EnumAspectRatio::Portrait));
    EXPECT_TRUE(AspectRatioMatches(EnumAspectRatio::Square, EnumAspectRatio::Square));
    EXPECT_FALSE(AspectRatioMatches(EnumAspectRatio::Square, EnumAspectRatio::Original));
    EXPECT_EQ(Mirrored(EnumImageAlignment::Left), EnumImageAlignment::Right);
    EXPECT_EQ(Mirrored(EnumImageAlignment::Outside), EnumImageAlignment::Outside);
}
