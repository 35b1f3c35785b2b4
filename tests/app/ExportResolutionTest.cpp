// Whether a page is drawn for an export or for the screen is one switch, whichever side sets it:
// an export takes each photograph's own file at full resolution and resamples large pictures
// with the cubic filter; a preview draws the proxies and resamples with the triangle filter.
#include "imaging/helpers/LargePictureObject.h"

#include "core/drawing/RenderSettings.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedFrame.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Graphics.h"
#include "platform/GuiSession.h"
#include "support/FakePageCanvas.h"
#include "support/FreshSingletons.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ImageHelper::LargePictureObject;

namespace {

constexpr platform::Colour kProxyGrey = 0x808080;
constexpr platform::Colour kFileGreen = 0x00A000;

std::shared_ptr<platform::Picture> Filled(int width, int height, platform::Colour colour) {
    auto picture = platform::Picture::Create(width, height, 32);
    picture->Graphics()->SetForeColor(colour);
    picture->Graphics()->FillRect(0, 0, width, height);
    return picture;
}

// Black on the left, white on the right: the two filters blur the edge differently.
std::shared_ptr<LargePictureObject> Edge(int width, int height) {
    auto picture = ImageHelper::CreateLargePicture(width, height, false);
    picture->SetForeColor(0x000000);
    picture->FillRect(0, 0, width * 2 / 5, height);
    return picture;
}

// The source scaled to width x height by the filter, as a reference.
std::shared_ptr<ImageHelper::PixelStore> ScaledBy(const LargePictureObject& source, int width, int height,
                                                  int filter) {
    auto scaled = LargePictureObject::CreateMBSPicture(width, height, ImageHelper::ImageFormatRGB);
    scaled->Scale(*source.MBSPicture(), filter);
    return scaled;
}

bool SamePixels(const ImageHelper::PixelStore& a, const ImageHelper::PixelStore& b) {
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return false;
    return true;
}

class ExportResolution : public testing::Test {
protected:
    ExportResolution() {
        platform::EnsureGuiApplication();
        Image::Services services;
        services.LoadFullPicture = [this](const std::string& path, const std::string& profile, int width,
                                          int height) {
            fullPictureRequests.push_back(path + " in " + profile);
            return Filled(width, height, kFileGreen);
        };
        Image::SetServices(std::move(services));
        ProjectManager::Instance().Export().SetProfile("export-profile");
    }
    ~ExportResolution() override { Image::SetServices({}); }

    // A frame showing a 3000 x 2000 photograph whose proxy is plain grey, on a page of its own,
    // placed at 60 x 40.
    std::shared_ptr<PlacedFrame> FramedPhoto() {
        auto image = std::make_shared<Image>(PersistenceManager::Instance(), Guid());
        image->SetOriginalSize(3000, 2000);
        image->SetProxyPicture(Filled(300, 200, kProxyGrey));
        image->SetFile("/photos/IMG_0042.jpg");
        ProjectManager::Instance().ImageRecords().AddImage(image);
        page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
        auto zone = DropZone::Create(page->Engine(), 0, 0, 1, 1, page->Id());
        page->AddChild(zone, {});
        zone->AddImage(image, {});
        auto frame = std::make_shared<PlacedFrame>(zone->ImageFrames().back());
        frame->SetPositionAndSize(0, 0, 60, 40);
        return frame;
    }

    // The frame's colour after drawing it onto a page picture as an export or a preview does.
    static platform::Colour DrawnColour(PlacedFrame& frame, bool exportMode) {
        LargePictureObject target(60, 40, ImageHelper::ImageFormatRGB);
        const testsupport::FakePageCanvas canvas(60, 40);
        frame.Draw(target, canvas, exportMode, nullptr, GlobalDefs::EnumRecolorType::None);
        return target.MBSPicture()->Pixel(30, 20) & 0xFFFFFF;
    }

    // A large picture drawn at another size onto a page picture.
    static std::shared_ptr<ImageHelper::PixelStore> DrawnAt(const LargePictureObject& source, int width,
                                                            int height) {
        LargePictureObject target(width, height, ImageHelper::ImageFormatRGB);
        target.DrawPicture(source, 0, 0, width, height, 0, 0, -1, -1);
        return target.MBSPicture();
    }

    testsupport::TempHome home;
    std::vector<std::string> fullPictureRequests;
    std::shared_ptr<CanvasContent> page;
    testsupport::FreshSingletons singletons;
};

TEST_F(ExportResolution, TheExportScopeMakesFramesDrawTheFileAtFullResolution) {
    const auto frame = FramedPhoto();
    {
        RenderSettings::FullResolutionScope exporting;
        EXPECT_TRUE(ProjectManager::Instance().Export().UseFullResolutionImages());
        EXPECT_EQ(DrawnColour(*frame, true), kFileGreen);
    }
    EXPECT_EQ(fullPictureRequests, (std::vector<std::string>{"/photos/IMG_0042.jpg in export-profile"}));
    EXPECT_FALSE(ProjectManager::Instance().Export().UseFullResolutionImages());
    EXPECT_EQ(DrawnColour(*frame, false), kProxyGrey);
    EXPECT_EQ(fullPictureRequests.size(), 1u) << "a preview never opens the file";
}

TEST_F(ExportResolution, TheManagersSwitchMakesLargePicturesResampleWithTheCubicFilter) {
    const auto source = Edge(100, 40);
    const auto cubic = ScaledBy(*source, 70, 28, ImageHelper::ScaleCubic);
    const auto triangle = ScaledBy(*source, 70, 28, ImageHelper::ScaleTriangle);
    ASSERT_FALSE(SamePixels(*cubic, *triangle)) << "the edge tells the filters apart";

    EXPECT_TRUE(SamePixels(*DrawnAt(*source, 70, 28), *triangle)) << "a preview";
    auto& manager = ProjectManager::Instance();
    manager.Export().SetUseFullResolutionImages(true);
    const auto exported = DrawnAt(*source, 70, 28);
    manager.Export().SetUseFullResolutionImages(false);
    EXPECT_TRUE(SamePixels(*exported, *cubic)) << "an export";
}

} // namespace
