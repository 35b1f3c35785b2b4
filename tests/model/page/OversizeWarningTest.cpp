#include "PageFixtures.h"
#include "core/drawing/RenderSettings.h"
#include "model/page/PageWrite.h"
#include "model/project/PatternImage.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

using namespace pagefixtures;

namespace {

class OversizeWarningTest : public ModelTest {
protected:
    OversizeWarningTest() { UseSubProject(GlobalDefs::EnumSubProjects::Album); }

    void UseSubProject(GlobalDefs::EnumSubProjects kind) {
        ProjectManager::Reset();
        ProjectManager::Instance().SetCurrentSubproject(
            std::make_shared<ProjectItem>(PersistenceManager::Instance(), Guid(), kind));
    }

    // Page 3600 x 2400 on a 1200 x 800 canvas: three page pixels per canvas pixel.
    std::shared_ptr<PlacedFrame> Frame(int imageWidth, int imageHeight, double w = 400, double h = 300) {
        auto frame = scene.AddFrame(MakeImage(imageWidth, imageHeight), w, h);
        frame->SetWidth(w);
        frame->SetHeight(h);
        return frame;
    }

    PageScene scene{3600, 2400, 1200, 800};
};

// The badge's text: what is wrong, then how large a frame of this shape the image fills sharp
// at the page's 300 dots per inch.
std::string Message(const std::string& percent, const std::string& width, const std::string& height,
                    const std::string& sharp) {
    return "Orvix Vuzedido will upscale your image by " + percent + " to " + width + " x " + height +
           " to match the print size. We recommend using the loupe tool to preview the quality of the "
           "upscaled "
           "image before exporting or ordering. It prints sharp in a frame of up to " +
           sharp + ".";
}

TEST_F(OversizeWarningTest, SmallImageGetsTheIconInTheCornerAndATooltip) {
    const auto frame = Frame(800, 600);
    const Math::AABB area(0, 0, 400, 300);
    frame->CalculateOversizeWarning(*scene.canvas, &area, false, 1, 1);
    EXPECT_EQ(frame->FullFrameWidth(), 1200);
    EXPECT_EQ(frame->FullFrameHeight(), 900);
    ASSERT_TRUE(frame->OversizeWarningRect());
    EXPECT_EQ(frame->OversizeWarningRect()->Left, 365);
    EXPECT_EQ(frame->OversizeWarningRect()->Top, 265);
    EXPECT_EQ(frame->OversizeWarningRect()->Width, 31);
    EXPECT_EQ(frame->WarningToolTip(), Message("50%", "1200", "900", "3.6 x 2.7 inches (1080 x 810 pixels)"));

    const auto taller = Frame(900, 600);
    taller->CalculateOversizeWarning(*scene.canvas, &area, false, 1, 1);
    ASSERT_TRUE(taller->OversizeWarningRect());
    EXPECT_EQ(taller->WarningToolTip(),
              Message("50%", "1350", "900", "3.6 x 2.7 inches (1080 x 810 pixels)"));

    frame->Frame()->SetScale(1.5, {});
    frame->CalculateOversizeWarning(*scene.canvas, &area, false, 1, 1);
    EXPECT_EQ(frame->FullFrameWidth(), 1800);
    EXPECT_EQ(frame->FullFrameHeight(), 1350);
}

TEST_F(OversizeWarningTest, ExactlyOneAndAThirdFivePassesAndOnePixelMoreWarns) {
    struct Case {
        double frameWidth; // canvas pixels; three export pixels each
        bool warns;
    };
    // 1000-pixel-wide image: 1350 export pixels is 1.35 times, 1351 is more.
    for (const auto& c : std::vector<Case>{{450, false}, {450.34, true}}) {
        const auto frame = Frame(1000, 10000, c.frameWidth, 300);
        const Math::AABB area(0, 0, c.frameWidth, 300);
        frame->CalculateOversizeWarning(*scene.canvas, &area, false, 1, 1);
        EXPECT_EQ(frame->OversizeWarningRect().has_value(), c.warns) << frame->FullFrameWidth();
    }
}

TEST_F(OversizeWarningTest, IconSizeFollowsTheCanvas) {
    struct Case {
        int canvasWidth, canvasHeight, icon;
    };
    for (const auto& c :
         std::vector<Case>{{200, 100, 10}, {300, 300, 18}, {1920, 1080, 38}, {1200, 800, 31}}) {
        scene.canvas->width = c.canvasWidth;
        scene.canvas->height = c.canvasHeight;
        const auto frame = Frame(10, 10, 150, 150);
        const Math::AABB area(0, 0, 150, 150);
        frame->CalculateOversizeWarning(*scene.canvas, &area, false, 1, 1);
        ASSERT_TRUE(frame->OversizeWarningRect()) << c.canvasWidth;
        EXPECT_EQ(frame->OversizeWarningRect()->Width, c.icon) << c.canvasWidth << "x" << c.canvasHeight;
    }
}

TEST_F(OversizeWarningTest, NoWarningWhereItDoesNotApply) {
    const Math::AABB area(0, 0, 400, 300);
    struct Case {
        const char* name;
        std::function<void(PlacedFrame&)> arrange;
        bool exportMode;
    };
    const std::vector<Case> cases{
        {"export", [](PlacedFrame&) {}, true},
        {"hidden", [](PlacedFrame&) { ProjectManager::Instance().SetHideWarnings(true); }, false},
        {"collage", [this](PlacedFrame&) { UseSubProject(GlobalDefs::EnumSubProjects::BlogCollage); }, false},
        {"too small for the icon", [](PlacedFrame& f) { f.SetSize(38, 38); }, false},
        {"size unknown", [](PlacedFrame& f) { f.Frame()->GetImage()->SetOriginalSize(0, 0); }, false},
    };
    for (const auto& c : cases) {
        UseSubProject(GlobalDefs::EnumSubProjects::Album);
        const auto frame = Frame(100, 100);
        frame->SetOversizeWarningRect(platform::Rect{1, 1, 1, 1});
        c.arrange(*frame);
        frame->CalculateOversizeWarning(*scene.canvas, &area, c.exportMode, 1, 1);
        EXPECT_FALSE(frame->OversizeWarningRect()) << c.name;
    }
    const auto frame = Frame(100, 100);
    frame->SetOversizeWarningRect(platform::Rect{1, 1, 1, 1});
    frame->CalculateOversizeWarning(*scene.canvas, nullptr, false, 1, 1);
    EXPECT_TRUE(frame->OversizeWarningRect()) << "without an area nothing changes";

    const auto pattern = std::make_shared<PatternImage>(nullptr, nullptr, Guid());
    pattern->SetOriginalSize(10, 10);
    pattern->SetProxyPicture(Filled(4, 4, 0));
    const auto patterned = scene.AddFrame(pattern, 400, 300);
    patterned->CalculateOversizeWarning(*scene.canvas, &area, false, 1, 1);
    EXPECT_FALSE(patterned->OversizeWarningRect());
}

TEST_F(OversizeWarningTest, PaintDrawsTheIconAfterTheImage) {
    const auto frame = Frame(800, 600);
    const Math::AABB area(0, 0, 400, 300);
    testsupport::RecordingGraphicsContext g;
    frame->Draw(g, *scene.canvas, false, &area, GlobalDefs::EnumRecolorType::None);
    ASSERT_EQ(g.CallsNamed("DrawPicture").size(), 1u);
    const auto icon = g.CallsNamed("DrawTexture");
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_EQ(icon[0].args, (std::vector<int>{365, 265, 31, 31, 0, 0, 32, 32}));
    EXPECT_EQ(g.calls.back().name, "DrawTexture") << "the icon comes after the image";
}

// A picture drawn for a file, whatever the canvas's export switch says: no badge in it, the
// screen's badge left for the screen, and a photograph whose file cannot be read told to the
// export instead of leaving a silent empty frame.
TEST_F(OversizeWarningTest, APictureForAFileCarriesNoBadgeAndTellsOfAPhotographThatCannotBeRead) {
    const auto frame = Frame(800, 600);
    const Math::AABB area(0, 0, 400, 300);
    {
        RenderSettings::DeliveryScope delivery;
        testsupport::RecordingGraphicsContext g;
        frame->Draw(g, *scene.canvas, false, &area, GlobalDefs::EnumRecolorType::None);
        EXPECT_EQ(g.CallsNamed("DrawPicture").size(), 1u);
        EXPECT_TRUE(g.CallsNamed("DrawTexture").empty()) << "no badge in a delivered picture";
        EXPECT_TRUE(delivery.Unreadable().empty());
    }
    testsupport::RecordingGraphicsContext screen;
    frame->Draw(screen, *scene.canvas, false, &area, GlobalDefs::EnumRecolorType::None);
    EXPECT_EQ(screen.CallsNamed("DrawTexture").size(), 1u) << "the screen keeps its badge";

    // At full resolution the photograph is read from its file, which is not there.
    const RenderSettings::FullResolutionScope fromFiles;
    const auto unreadable = Frame(4000, 3000);
    {
        RenderSettings::DeliveryScope outer;
        RenderSettings::DeliveryScope delivery;
        testsupport::RecordingGraphicsContext g;
        unreadable->Draw(g, *scene.canvas, true, &area, GlobalDefs::EnumRecolorType::None);
        unreadable->Draw(g, *scene.canvas, true, &area, GlobalDefs::EnumRecolorType::None);
        EXPECT_EQ(delivery.Unreadable(), std::vector<std::string>{"/photos/IMG_0001.tif"}) << "once";
        EXPECT_TRUE(outer.Unreadable().empty()) << "told to the innermost render";
    }
    testsupport::RecordingGraphicsContext g;
    EXPECT_NO_THROW(unreadable->Draw(g, *scene.canvas, false, &area, GlobalDefs::EnumRecolorType::None))
        << "on screen the frame just stays empty";
}

} // namespace
