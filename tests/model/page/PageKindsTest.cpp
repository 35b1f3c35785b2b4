#include "model/page/PageKinds.h"

#include "core/types/GlobalDefs.h"

#include <gtest/gtest.h>

using namespace GlobalDefs;

TEST(PageKinds, StoredValuesNeverChange) {
    EXPECT_EQ(ToInt(EnumRecolorType::NoRecolor), 8);
    EXPECT_EQ(ToInt(EnumGuideType::RightPageCenter), 14);
    EXPECT_EQ(ToInt(EnumCanvasItemType::Text), 3);
    EXPECT_EQ(ToInt(EnumPageLayoutPreset::Preset29), 29);
}

TEST(PageKinds, FrameRecolourFallsBackToTheZone) {
    EXPECT_EQ(EffectiveRecolor(EnumRecolorType::None, EnumRecolorType::Sepia15), EnumRecolorType::Sepia15);
    EXPECT_EQ(EffectiveRecolor(EnumRecolorType::NoRecolor, EnumRecolorType::Sepia15), EnumRecolorType::None);
    EXPECT_EQ(EffectiveRecolor(EnumRecolorType::Grayscale2, EnumRecolorType::Sepia15),
              EnumRecolorType::Grayscale2);
}
