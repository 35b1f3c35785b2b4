// Colour filters for a whole wall: every picture of every canvas takes the filter and the contrast
// remembered for it, as one undo step that drops every canvas's rendering, a contrast is
// remembered for the filter of the wall's first picture and shared by every wall, and the survey
// tells whether the wall's pictures all carry a filter.
#include "../GalleryFixture.h"

#include "gallery/data/WallEdits.h"
#include "gallery/ui/WallColorFilter.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/PersistenceManager.h"

namespace wallcolorfilter_test {

using namespace galleryfixtures;
namespace Filter = GD::UI::WallColorFilter;
namespace WallEdits = GD::Data::WallEdits;
using Type = GlobalDefs::EnumRecolorType;

class WallColorFilterTest : public StoredGalleryTest {
protected:
    // A wall with two canvases of three pictures each.
    std::shared_ptr<WallData> TwoCanvasWall() {
        auto wall = WallIn(Room(200, 100));
        for (int canvas = 0; canvas < 2; ++canvas) {
            const auto frame = Hang(wall, Size(20, 16), 40.0 + 30 * canvas, 20);
            std::vector<std::shared_ptr<Image>> images;
            for (int i = 0; i < 3; ++i)
                images.push_back(std::make_shared<Image>(PersistenceManager::Instance(), nullptr,
                                                         "IMG_" + std::to_string(canvas * 3 + i) + ".JPG",
                                                         "/photos", std::nullopt));
            zones.push_back(Show(*frame->Content(), images));
        }
        return wall;
    }
    std::vector<std::shared_ptr<ImageFrame>> Pictures() const {
        std::vector<std::shared_ptr<ImageFrame>> all;
        for (const auto& zone : zones)
            all.insert(all.end(), zone->ImageFrames().begin(), zone->ImageFrames().end());
        return all;
    }

    SettingsManager& settings = SettingsManager::Instance();
    std::vector<std::shared_ptr<DropZone>> zones;
};

TEST_F(WallColorFilterTest, CaptionsNameTheirFilterNumbers) {
    const std::vector<std::pair<std::string, Type>> cases = {{"Original Color", Type::NoRecolor},
                                                             {"Black & White 1", Type::Grayscale1},
                                                             {"black & white 4", Type::Grayscale4},
                                                             {"Sepia 1", Type::Sepia10},
                                                             {"Sepia 2", Type::Sepia15},
                                                             {"Sepia 3", Type::Sepia20},
                                                             {"Posterise", Type::None}};
    for (const auto& [caption, type] : cases)
        EXPECT_EQ(Filter::TypeOfCaption(caption), type) << caption;
    EXPECT_EQ(Filter::ContrastKey(Type::Sepia10), "Contrast_6");
}

TEST_F(WallColorFilterTest, AFilterReachesEveryPictureWithTheContrastRememberedForIt) {
    const auto wall = TwoCanvasWall();
    EXPECT_TRUE(Filter::SurveyWall(*wall).anyUnfiltered);
    EXPECT_EQ(Filter::RememberedContrast(settings, Type::Sepia10), 0) << "nothing remembered yet";
    const auto filtered = WallEdits::FilterColours(*wall, Type::Sepia10, 0);
    ASSERT_EQ(Pictures().size(), 6u);
    for (const auto& picture : Pictures())
        EXPECT_EQ(picture->RecolorType(), Type::Sepia10);
    EXPECT_TRUE(filtered.Made);
    EXPECT_EQ(filtered.Areas.size(), 2u) << "each canvas repaints";
    EXPECT_FALSE(WallEdits::FilterColours(*wall, Type::Sepia10, 0).Made) << "the same filter again";

    Filter::RememberContrast(*wall, 12, settings);
    EXPECT_TRUE(WallEdits::SetContrast(*wall, 12).Made);
    for (const auto& picture : Pictures())
        EXPECT_EQ(picture->Contrast(), 12);
    for (const auto& zone : zones)
        EXPECT_EQ(zone->Contrast(), 12);
    EXPECT_EQ(Filter::RememberedContrast(settings, Type::Sepia10), 12) << "another wall starts from 12";
    EXPECT_EQ(Filter::RememberedContrast(settings, Type::NoRecolor), 0);

    WallEdits::FilterColours(*wall, Type::NoRecolor, 0);
    EXPECT_TRUE(Filter::SurveyWall(*wall).anyUnfiltered);
    EXPECT_EQ(Filter::RememberedContrast(settings, Type::Sepia10), 12);
}

TEST_F(WallColorFilterTest, TheSurveyAddsTheContrastsOfAWallWhosePicturesAllCarryFilters) {
    const auto wall = TwoCanvasWall();
    WallEdits::FilterColours(*wall, Type::Grayscale2, 0);
    const auto pictures = Pictures();
    for (std::size_t i = 0; i < pictures.size(); ++i)
        pictures[i]->SetContrast(10.0 + static_cast<double>(i % 3), {});
    const auto survey = Filter::SurveyWall(*wall);
    EXPECT_FALSE(survey.anyUnfiltered);
    EXPECT_EQ(survey.count, 6);
    EXPECT_EQ(survey.sum, 66);

    const auto empty = WallIn(Room(200, 100));
    EXPECT_FALSE(Filter::SurveyWall(*empty).anyUnfiltered);
    EXPECT_EQ(Filter::SurveyWall(*empty).count, 0);
}

} // namespace wallcolorfilter_test
