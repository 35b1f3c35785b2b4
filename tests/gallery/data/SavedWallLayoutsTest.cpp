// Pinning a wall: the rectangles of its frames saved as a layout of the photographer's own.
#include "../GalleryFixture.h"

#include "gallery/data/SavedWallLayouts.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/gallery/LayoutTemplateData.h"

#include <algorithm>

namespace {

using namespace galleryfixtures;

class SavedWallLayoutsTest : public StoredGalleryTest {
protected:
    static std::vector<std::string> App(const std::string& sql,
                                        const std::vector<platform::SqlValue>& values = {}) {
        auto db = PersistenceManager::Instance().Access().AppDataDb();
        EXPECT_TRUE(db && db->Connect());
        auto rows = testsupport::ColumnValues(*db, sql, values);
        db->Close();
        return rows;
    }

    std::shared_ptr<WallData> wall = WallIn(Room(120, 80));
};

TEST_F(SavedWallLayoutsTest, APinnedWallKeepsTheRectanglesOfItsFrames) {
    Hang(wall, Size(20, 16), 10, 12);
    Hang(wall, Size(12, 12, "METALPRINT", 0, 1), 40, 12);
    Hang(wall, Size(16, 20), 60, 30);
    for (const auto& frame : wall->Children())
        frame->SetWall(nullptr); // the wall gives its frames itself
    auto& settings = SettingsManager::Instance();
    const auto before = settings.GetGalleryLayoutTemplates().size();

    GD::Data::SaveWallLayout(PersistenceManager::Instance(), *wall);
    const auto layouts = settings.GetGalleryLayoutTemplates();
    ASSERT_EQ(layouts.size(), before + 1);
    const auto& layout = layouts.back();
    EXPECT_EQ(layout->Name, GD::Data::kSavedLayoutName);
    EXPECT_TRUE(layout->LastUsed.has_value());
    EXPECT_EQ(
        App("SELECT Id FROM GalleryFrameTemplate WHERE GallerySavedLayoutId = ?", {layout->Id().GuidString()})
            .size(),
        3u);
    ASSERT_EQ(layout->Frames.size(), 3u);
    std::vector<std::vector<double>> rectangles;
    for (const auto& frame : layout->Frames)
        rectangles.push_back({frame->Left, frame->Top, frame->Width, frame->Height});
    std::sort(rectangles.begin(), rectangles.end());
    EXPECT_EQ(rectangles,
              (std::vector<std::vector<double>>{{10, 12, 20, 16}, {40, 12, 10, 10}, {60, 30, 16, 20}}));

    // A wall without frames makes a layout without rectangles.
    wall->SetChildren({});
    GD::Data::SaveWallLayout(PersistenceManager::Instance(), *wall);
    EXPECT_EQ(settings.GetGalleryLayoutTemplates().size(), before + 2);
}

} // namespace
