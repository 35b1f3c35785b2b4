#include "PageFixtures.h"
#include "model/page/CanvasText.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedText.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/TestFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using namespace pagefixtures;
using GlobalDefs::EnumRecolorType;

namespace {

class LayerDescriptorsTest : public ModelTest {
protected:
    LayerDescriptorsTest() {
        options.OutputFolder = home.Root() / "export";
        std::filesystem::create_directories(options.OutputFolder);
    }

    std::shared_ptr<PlacedFrame> Frame(int imageWidth, int imageHeight,
                                       const std::string& path = "/photos/IMG_0001.tif") {
        return scene.AddFrame(MakeImage(imageWidth, imageHeight, nullptr, path), 400, 300);
    }
    // The frame's layer as the scene's zone describes it: its colour filter, its page's resolution.
    ImageDescriptor Layer(PlacedFrame& frame, const PageDescriptorOptions& with) {
        return frame.GetDescriptor(with, scene.zone->RecolorType(), scene.page->DPI());
    }

    PageScene scene{3600, 2400, 3600, 2400};
    PageDescriptorOptions options;
};

TEST_F(LayerDescriptorsTest, ImageLayerPlacesTheFileSoTheCropShowsThroughTheMask) {
    struct Case {
        int iw, ih;
        double scale, centerX;
        bool flip;
        double zoom, xOffset, yOffset;
    };
    const std::vector<Case> cases{
        {4000, 6000, 1, 0.5, false, 10, 0, -150},     {4000, 6000, 2, 0.75, false, 20, -400, -450},
        {4000, 6000, 2, 0.75, true, 20, 0, -450},     {4000, 6000, 2, 0.95, false, 20, -400, -450},
        {6000, 4000, 1, 0.5, false, 7.5, -24.975, 0},
    };
    for (const auto& c : cases) {
        const auto frame = Frame(c.iw, c.ih);
        frame->Frame()->SetScale(c.scale, {});
        frame->Frame()->SetCenterX(c.centerX, {});
        frame->Frame()->SetFlipHorizontally(c.flip, {});
        const auto layer = Layer(*frame, options);
        const std::string name = std::to_string(c.iw) + " scale " + std::to_string(c.scale) + " centre " +
                                 std::to_string(c.centerX) + (c.flip ? " flipped" : "");
        EXPECT_NEAR(layer.Zoom, c.zoom, 1e-9) << name;
        EXPECT_NEAR(layer.xOffset, c.xOffset, 1e-9) << name;
        EXPECT_NEAR(layer.yOffset, c.yOffset, 1e-9) << name;
        EXPECT_EQ(layer.FlipHorizontally, c.flip);
        EXPECT_EQ(layer.MaskArea, frame->GetBoundingCoordinates());
        EXPECT_EQ(layer.FilePath, "/photos/IMG_0001.tif");
        EXPECT_EQ(layer.Name, "IMG_0001.tif");
        EXPECT_EQ(layer.Rotation, 0);
        EXPECT_EQ(frame->Frame()->CenterX(), c.centerX) << "the crop is read, not committed";
    }
    EXPECT_TRUE(std::filesystem::is_empty(options.OutputFolder)) << "untilted frames write nothing";
}

TEST_F(LayerDescriptorsTest, OpacityIsRoundedToWholePercent) {
    struct Case {
        double opacity;
        int percent;
    };
    for (const auto& c :
         std::vector<Case>{{0.5, 50}, {0.333, 33}, {0.29, 29}, {0.57, 57}, {1, 100}, {0, 0}}) {
        const auto frame = Frame(4000, 6000);
        frame->Frame()->SetOpacity(c.opacity, {});
        EXPECT_EQ(Layer(*frame, options).Opacity, c.percent) << c.opacity;
    }
}

TEST_F(LayerDescriptorsTest, RecolouringBecomesVariantNumbers) {
    struct Case {
        EnumRecolorType frame, zone;
        int blackAndWhite, sepia;
    };
    using R = EnumRecolorType;
    const std::vector<Case> cases{{R::None, R::Sepia10, 0, 1},    {R::NoRecolor, R::Sepia10, 0, 0},
                                  {R::Grayscale2, R::None, 3, 0}, {R::Grayscale1, R::None, 4, 0},
                                  {R::Grayscale4, R::None, 1, 0}, {R::Sepia15, R::None, 0, 2},
                                  {R::None, R::Sepia20, 0, 3},    {R::None, R::None, 0, 0}};
    for (const auto& c : cases) {
        const auto frame = Frame(4000, 6000);
        frame->Frame()->SetRecolorType(c.frame, {});
        scene.zone->SetRecolorType(c.zone, {});
        const auto layer = Layer(*frame, options);
        EXPECT_EQ(layer.BlackAndWhite, c.blackAndWhite)
            << static_cast<int>(c.frame) << "/" << static_cast<int>(c.zone);
        EXPECT_EQ(layer.Sepia, c.sepia) << static_cast<int>(c.frame) << "/" << static_cast<int>(c.zone);
    }
}

TEST_F(LayerDescriptorsTest, TiltedCopiesGoIntoTheExportFolderOnePerFrame) {
    const auto photos = home.Root() / "photos";
    std::filesystem::create_directories(photos);
    const auto path = (photos / "IMG_0001.tif").string();
    struct Written {
        std::filesystem::path file;
        std::string profile;
        int dpi, quality;
    };
    std::vector<Written> written;
    options.WriteJpeg = [&](const std::filesystem::path& file, const platform::Picture& picture,
                            const std::string& profile, int dpi, int quality) {
        written.push_back({file, profile, dpi, quality});
        return picture.Save(platform::FolderItem(file), platform::Picture::FileFormat::JPEG, quality);
    };
    const auto image = MakeImage(4000, 6000, Filled(400, 600, 0x00336699), path);
    image->SetColorProfile("photo-profile");
    const auto first = scene.AddFrame(image, 400, 300);
    const auto second = scene.AddFrame(image, 400, 300);
    first->Frame()->SetTilt(5, {});
    second->Frame()->SetTilt(-5, {});

    const auto a = Layer(*first, options);
    const auto b = Layer(*second, options);
    EXPECT_EQ(a.Name, "r_IMG_0001.jpg");
    EXPECT_EQ(b.Name, "r_IMG_0001_2.jpg");
    EXPECT_EQ(std::filesystem::path(a.FilePath).parent_path(), options.OutputFolder);
    EXPECT_TRUE(std::filesystem::exists(a.FilePath));
    EXPECT_TRUE(std::filesystem::exists(b.FilePath));
    EXPECT_EQ(a.Rotation, 0);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].profile, "photo-profile");
    EXPECT_EQ(written[0].dpi, 300);
    EXPECT_EQ(written[0].quality, 100);
    EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(photos), {}).size(), 0u)
        << "nothing is written beside the photos";

    // During an export the pixels are in the export profile, and the copy says so.
    ProjectManager::Instance().Export().SetProfile("export-profile");
    ProjectManager::Instance().Export().SetUseFullResolutionImages(true);
    Filled(400, 600, 0x00336699)->Save(platform::FolderItem(path), platform::Picture::FileFormat::JPEG, 90);
    Layer(*first, options);
    ProjectManager::Instance().Export().SetUseFullResolutionImages(false);
    EXPECT_EQ(written.back().profile, "export-profile");
}

TEST_F(LayerDescriptorsTest, TiltedCopyNeedsAFolderAndStaysInsideIt) {
    const auto frame =
        scene.AddFrame(MakeImage(4000, 6000, Filled(400, 600, 0), "/photos/../../etc/passwd"), 400, 300);
    frame->Frame()->SetTilt(3, {});
    const auto layer = Layer(*frame, options);
    EXPECT_EQ(layer.Name, "r_passwd.jpg");
    EXPECT_EQ(std::filesystem::path(layer.FilePath).parent_path(), options.OutputFolder);
    EXPECT_TRUE(std::filesystem::exists(layer.FilePath)) << "the plain writer is used without an exporter";

    PageDescriptorOptions noFolder;
    EXPECT_THROW(Layer(*frame, noFolder), FException);
}

class TextLayerTest : public LayerDescriptorsTest {
protected:
    TextLayerTest() {
        testsupport::TestFontFamily(); // measuring text needs the application's fonts
        scene.page->AddChild(text, {});
        options.View = scene.canvas->View();
        text->SetText("Layered text", {});
        text->SetWidthPercent(0.25, {});
        text->SetCentre(0.5, 0.25, {});
    }
    std::shared_ptr<CanvasText> text =
        std::make_shared<CanvasText>(PersistenceManager::Instance(), scene.page->Id());
    // The canvas's placement of the text, which the layer is described from.
    std::shared_ptr<PlacedText> placed = std::make_shared<PlacedText>(text);
};

TEST_F(TextLayerTest, TextLayerCarriesStyleAndTheBoxPosition) {
    text->SetTextFont(testsupport::TestFontFamily(), {});
    text->SetBold(true, {});
    text->SetTextColor(Color(0x40112233), {});
    const auto layer = placed->GetDescriptor(options, *scene.page);
    EXPECT_EQ(layer.Font, testsupport::TestFontFamily());
    EXPECT_TRUE(layer.Bold);
    EXPECT_EQ(layer.TextColor, "112233");
    EXPECT_EQ(layer.Text, "Layered text");
    EXPECT_GT(layer.FontSize, 0);
    EXPECT_DOUBLE_EQ(placed->Width(), 900);
    ASSERT_EQ(layer.Position.size(), 2u);
    EXPECT_DOUBLE_EQ(layer.Position[0], 1800 - 450);
    EXPECT_DOUBLE_EQ(layer.Position[1], 600 - placed->Height() / 2);
}

TEST_F(TextLayerTest, EmptyFontKeepsTheDefaultAndQuarterTurnsSwapTheBox) {
    text->SetRotation(-1.570796326795, {});
    const auto layer = placed->GetDescriptor(options, *scene.page);
    EXPECT_EQ(layer.Font, "ArialMT");
    EXPECT_NEAR(layer.Rotation, -90, 1e-6);
    EXPECT_NE(layer.Rotation, -90) << "degrees are not rounded";
    EXPECT_DOUBLE_EQ(placed->Height(), 900);

    text->SetRotation(-3.14159265359, {});
    placed->GetDescriptor(options, *scene.page);
    EXPECT_DOUBLE_EQ(placed->Width(), 900);
}

TEST_F(TextLayerTest, BoxNarrowerThanAPixelGivesOnlyTheSize) {
    text->SetWidthPercent(0, {});
    placed->SetPosition(scene.canvas->View(), 7, 0, {});
    const auto layer = placed->GetDescriptor(options, *scene.page);
    EXPECT_TRUE(layer.Text.empty());
    EXPECT_TRUE(layer.Position.empty());
    EXPECT_EQ(placed->Left(), 7);

    PageDescriptorOptions noView;
    EXPECT_THROW(placed->GetDescriptor(noView, *scene.page), FException);
}

} // namespace
