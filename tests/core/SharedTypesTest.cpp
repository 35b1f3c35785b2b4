#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "core/types/GlobalDefs.h"
#include "core/types/Preferences.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

using namespace GlobalDefs;

TEST(GlobalDefs, StoredValuesNeverChange) {
    EXPECT_EQ(ToInt(EnumSubProjects::Gallery), 6);
    EXPECT_EQ(ToInt(EnumModuleView::GetStarted), 7);
    EXPECT_EQ(ToInt(EnumAspectRatio::Any), 6);
    EXPECT_EQ(ToInt(EnumImageAlignment::Outside), 6);
    EXPECT_EQ(ToInt(EnumRecolorType::NoRecolor), 8);
    EXPECT_EQ(ToInt(EnumGuideType::RightPageCenter), 14);
    EXPECT_EQ(ToInt(UploadStatus::Paused), 4);
    EXPECT_EQ(ToInt(ProcessingStatus::NotFound), 12);
    EXPECT_EQ(ToInt(EnumExportType::DirectOrder), 5);
    EXPECT_EQ(ToInt(EnumCanvasItemType::Text), 3);
    EXPECT_EQ(ToInt(EnumKeyboardModifier::Option), 5);
    EXPECT_EQ(ToInt(EnumPageLayoutPreset::Preset29), 29);
    EXPECT_EQ(ToInt(EnumSqlDataType::Text), 8);
}

TEST(GlobalDefs, SubProjectKindsSelectTheirModuleView) {
    const std::pair<int, EnumModuleView> cases[] = {
        {0, EnumModuleView::AlbumZudodadu}, {1, EnumModuleView::BlogCollage},
        {2, EnumModuleView::ImageBrander},  {6, EnumModuleView::GalleryZudodadu},
        {3, EnumModuleView::AlbumZudodadu}, {-1, EnumModuleView::AlbumZudodadu}};
    for (const auto& [kind, view] : cases)
        EXPECT_EQ(ModuleViewFor(static_cast<EnumSubProjects>(kind)), view) << kind;
}

TEST(GlobalDefs, FrameRecolourFallsBackToTheZone) {
    EXPECT_EQ(EffectiveRecolor(EnumRecolorType::None, EnumRecolorType::Sepia15), EnumRecolorType::Sepia15);
    EXPECT_EQ(EffectiveRecolor(EnumRecolorType::NoRecolor, EnumRecolorType::Sepia15), EnumRecolorType::None);
    EXPECT_EQ(EffectiveRecolor(EnumRecolorType::Grayscale2, EnumRecolorType::Sepia15),
              EnumRecolorType::Grayscale2);
}

TEST(GlobalDefs, FiltersMirrorsAndTexts) {
    EXPECT_TRUE(AspectRatioMatches(EnumAspectRatio::Any, EnumAspectRatio::Portrait));
    EXPECT_TRUE(AspectRatioMatches(EnumAspectRatio::Square, EnumAspectRatio::Square));
    EXPECT_FALSE(AspectRatioMatches(EnumAspectRatio::Square, EnumAspectRatio::Original));
    EXPECT_EQ(Mirrored(EnumImageAlignment::Left), EnumImageAlignment::Right);
    EXPECT_EQ(Mirrored(EnumImageAlignment::Outside), EnumImageAlignment::Outside);
    EXPECT_EQ(ProcessingStatusFromText("SHIPPED"), ProcessingStatus::Shipped);
    EXPECT_EQ(ProcessingStatusFromText("shipped"), ProcessingStatus::Shipped);
    EXPECT_EQ(ProcessingStatusFromText("LOST IN THE MAIL"), ProcessingStatus::Unknown);
    EXPECT_EQ(OrderCompareFieldFromCaption("Album Name"), OrderCompareField::Name);
    EXPECT_EQ(OrderCompareFieldFromCaption("Something else"), OrderCompareField::ManifestDate);
}

TEST(FException, CarriesItsMessageAndLogsItWithTheProgramsStack) {
    testsupport::TempHome home;
    try {
        throw FException("Could not create the database");
    } catch (const std::exception& e) {
        const auto* exception = dynamic_cast<const FException*>(&e);
        ASSERT_NE(exception, nullptr);
        EXPECT_EQ(exception->Message(), "Could not create the database");
        EXPECT_STREQ(e.what(), "Could not create the database");
        EXPECT_EQ(exception->ErrorNumber(), 0);
        EXPECT_FALSE(exception->Stack().empty());
    }
    const auto lines = AppLog::Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("] ERROR: FException | Could not create the database"), std::string::npos);
}

TEST(FException, LogTextListsEntriesUpToTheFramework) {
    EXPECT_EQ(FException::LogText("m", {"a", "b"}), "m");
    EXPECT_EQ(FException::LogText("m", {"a", "libQt6Core.so.6(+0x1)", "c"}), "m");
    EXPECT_EQ(FException::LogText("m", {"a", "b", "c", "__libc_start_main", "d"}), "m\nb\nc");
}

TEST(Preferences, Defaults) {
    const Preferences prefs;
    EXPECT_DOUBLE_EQ(prefs.DefaultWhitespaceBuffer, 0.1);
    EXPECT_EQ(prefs.EditAppPath, "");
    EXPECT_EQ(prefs.ProxyImageSize, 0);
    EXPECT_DOUBLE_EQ(prefs.TouchUIMultiplier, 1.0);
}
