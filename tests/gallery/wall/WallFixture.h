#pragma once
// A wall view over a 200 x 100 inch room, 800 x 400 pixels (4 pixels to the inch), opened inside
// a parent as the main view opens it, in the current gallery, the wall the target of undo; with a
// lab's canvas sizes offered and photographs as a photographer's cameras name them.
#include "../GalleryFixture.h"

#include "gallery/data/GalleryData.h"
#include "gallery/wall/WallView.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/project/History.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/RecordingGraphicsContext.h"
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <string>
#include <vector>

namespace wallfixtures {

using namespace galleryfixtures;
using GD::UI::FrameList;
using GD::UI::WallView;

// A photograph of that pixel size, named as a camera names its `shot`th picture, in the project.
inline std::shared_ptr<Image> CameraPhoto(int shot, int width, int height) {
    auto image =
        std::make_shared<Image>(PersistenceManager::Instance(), nullptr,
                                "IMG_" + std::to_string(1000 + shot) + ".JPG", "/photos/card1", std::nullopt);
    image->SetOriginalWidth(width);
    image->SetOriginalHeight(height);
    image->SetProxyPicture(platform::Picture::Create(width / 100, height / 100, 32));
    ProjectManager::Instance().ImageRecords().AddImage(image);
    return image;
}

class WallViewFixture : public GalleryTest {
protected:
    // The view is handed the installation's settings, as the main view hands its wall view, and
    // asks for room names with `askRoomName`.
    explicit WallViewFixture(GD::UI::WallViewServices::RoomNameAsker askRoomName = {})
        : view(std::make_shared<WallView>(
              GD::UI::WallViewServices{&Manager().Settings(), std::move(askRoomName)})) {
        gallery->Walls.push_back(wall);
        Manager().SetCurrentGallery(gallery);
        view->SetGalleryFinder([this] { return gallery; });
        wall->SetWallTemplate(Room(200, 100));
        wall->SetAvailableSizes(
            {Size(10, 10), Size(16, 20), Size(20, 15), Size(15, 20), Size(18, 18), Size(20, 16)});
        view->SetWall(wall);
        view->SetWidth(800);
        view->SetHeight(400);
        parent->SetWidth(1000);
        parent->SetHeight(600);
        parent->AddChild(view);
        History::SetTarget(wall, false);
    }
    ~WallViewFixture() override { History::SetTarget(nullptr, false); }

    // A photograph of that pixel size, named as a camera names it.
    std::shared_ptr<Image> Photo(int width, int height) { return CameraPhoto(++mShot, width, height); }

    // A canvas of that size at (x, y) inches showing one photograph.
    std::shared_ptr<FrameData> Canvas(double width, double height, double x, double y) {
        const auto frame = Hang(wall, Size(width, height), x, y);
        Show(*frame->Content(), {Photo(3000, 2000)})->SetFill(true, {});
        return frame;
    }

    // A 20 x 10 inch canvas at (10, 10) inches (40 to 120 by 40 to 80 pixels) of two zones side by
    // side: the left one empty, the right one showing a picture. Answers the right one.
    std::shared_ptr<DropZone> CanvasOfAnEmptyAndAFullZone() {
        const auto frame = Hang(wall, Size(20, 10), 10, 10);
        auto& page = *frame->Content();
        page.AddChild(DropZone::Create(page.Engine(), 0, 0, 0.5, 1, page.Id()), {});
        const auto right = DropZone::Create(page.Engine(), 0.5, 0, 0.5, 1, page.Id());
        right->AddImage(Photo(3000, 2000), {});
        page.AddChild(right, {});
        return right;
    }

    // Paints the view once, as the window does, so the canvases' pages are laid out at its scale.
    testsupport::RecordingGraphicsContext Painted() {
        testsupport::RecordingGraphicsContext g;
        view->Draw(g, false);
        return g;
    }

    // A picture in a page of no canvas of the wall, as a design canvas drags one out.
    std::shared_ptr<ImageFrame> PictureElsewhere() {
        const auto page = std::make_shared<CanvasData>(PersistenceManager::Instance());
        return Show(*page, {Photo(3000, 2000)})->ImageFrames().front();
    }

    static MouseEvent At(int x, int y) { return MouseEvent{{x, y}}; }

    std::shared_ptr<GD::Data::GalleryData> gallery =
        std::make_shared<GD::Data::GalleryData>(PersistenceManager::Instance(), Guid(), "Smith living room");
    std::shared_ptr<WallData> wall = std::make_shared<WallData>(PersistenceManager::Instance());
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::shared_ptr<WallView> view;

private:
    int mShot = 0;
};

} // namespace wallfixtures
