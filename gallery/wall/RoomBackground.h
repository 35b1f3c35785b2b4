#pragma once
// The room's photograph at a wall view's size, the ground the view draws its wall on. Shown in a
// window it is made on a thread of its own, started once the frame being painted is on the
// screen, from the photograph the room holds or from the one its settings manager decodes there:
// the view shows its wall without waiting for the room's decode and resampling, draws no ground
// until the picture has come (a frame or so later) and is then told to repaint. Drawn outside a
// window (an export), it is made at once. The room is handed the photograph decoded for it, as a
// read of its photograph would have left it held.
//
// Main thread only; the work it hands its thread reads nothing of the room or the view.
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Picture;
class Thread;
} // namespace platform
namespace ImageHelper {
class LargePictureObject;
}
namespace GD::Data {
class WallTemplateData;
}

namespace GD::UI {

class RoomBackground {
public:
    // Called on the main thread when a picture asked for has come.
    explicit RoomBackground(std::function<void()> arrived);
    // Waits for the work under way, whose picture is let go.
    ~RoomBackground();
    RoomBackground(const RoomBackground&) = delete;
    RoomBackground& operator=(const RoomBackground&) = delete;

    // The room's photograph at the size last asked for; nothing before it has come, or when the
    // room has none.
    const std::shared_ptr<ImageHelper::LargePictureObject>& Picture() const { return mPicture; }
    // Has the picture made at width x height on the thread, unless it is made, or being made, at
    // that size for that room.
    void Ask(const std::shared_ptr<Data::WallTemplateData>& room, int width, int height);
    // Makes it now on the calling thread, unless it is made for that room at that size.
    void MakeNow(const std::shared_ptr<Data::WallTemplateData>& room, int width, int height);
    // Lets go of the picture and of the work under way.
    void Drop();

private:
    // Starts the thread for the request `ticket`, unless another has come since.
    void Begin(unsigned ticket, std::shared_ptr<platform::Picture> held,
               std::function<std::shared_ptr<platform::Picture>()> decode, int width, int height);
    void Arrive(unsigned ticket, std::shared_ptr<ImageHelper::LargePictureObject> picture,
                std::shared_ptr<platform::Picture> photograph);
    bool Holds(const std::shared_ptr<Data::WallTemplateData>& room, int width, int height) const;

    std::function<void()> mArrived;
    std::shared_ptr<ImageHelper::LargePictureObject> mPicture;
    // What the picture is, or is being made, for.
    std::weak_ptr<Data::WallTemplateData> mRoom;
    int mWidth = 0;
    int mHeight = 0;
    bool mComing = false;
    // Counts the requests: a picture that comes for an earlier one is let go.
    unsigned mTicket = 0;
    // Tells the work posted back whether this object still stands.
    std::shared_ptr<RoomBackground*> mSelf = std::make_shared<RoomBackground*>(this);
    std::unique_ptr<platform::Thread> mThread;
    // Work asked for earlier, stopped, waited for once it has ended or when this object goes.
    std::vector<std::unique_ptr<platform::Thread>> mEnded;
};

} // namespace GD::UI
