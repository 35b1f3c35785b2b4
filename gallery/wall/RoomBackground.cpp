#include "gallery/wall/RoomBackground.h"

#include "imaging/helpers/LargePictureObject.h"
#include "persistence/gallery/WallTemplateData.h"
#include "platform/MainThread.h"
#include "platform/Picture.h"
#include "platform/Thread.h"

#include <atomic>
#include <string>
#include <utility>
#include <vector>

namespace GD::UI {
namespace {

std::shared_ptr<ImageHelper::LargePictureObject> AtSize(const platform::Picture& photograph, int width,
                                                        int height) {
    auto picture = ImageHelper::CreateLargePicture(width, height, true);
    picture->DrawPicture(photograph, 0, 0, width, height, 0, 0, photograph.Width(), photograph.Height());
    return picture;
}

} // namespace

RoomBackground::RoomBackground(std::function<void()> arrived) : mArrived(std::move(arrived)) {}

RoomBackground::~RoomBackground() = default;

bool RoomBackground::Holds(const std::shared_ptr<Data::WallTemplateData>& room, int width, int height) const {
    return (mPicture || mComing) && mRoom.lock() == room && mWidth == width && mHeight == height;
}

void RoomBackground::Ask(const std::shared_ptr<Data::WallTemplateData>& room, int width, int height) {
    if (!room || width <= 0 || height <= 0 || Holds(room, width, height))
        return;
    Drop();
    // Read here, on the main thread: the thread is handed values alone.
    auto held = room->HeldBackgroundImage();
    auto decode = held ? nullptr : room->BackgroundImageToDecode();
    if (!held && !decode)
        return;
    mRoom = room;
    mWidth = width;
    mHeight = height;
    mComing = true;
    // Begun once the frame under way is on the screen: asked for while a paint prepares, the
    // decode and the resampling would take the cores from that frame, which shows the wall
    // without the room either way.
    platform::PostToMainThread([self = std::weak_ptr<RoomBackground*>(mSelf), ticket = mTicket,
                                held = std::move(held), decode = std::move(decode), width, height]() mutable {
        if (const auto background = self.lock())
            (*background)->Begin(ticket, std::move(held), std::move(decode), width, height);
    });
}

void RoomBackground::Begin(unsigned ticket, std::shared_ptr<platform::Picture> held,
                           std::function<std::shared_ptr<platform::Picture>()> decode, int width,
                           int height) {
    if (ticket != mTicket || !mComing)
        return;
    static std::atomic<unsigned> made{0};
    mThread = std::make_unique<platform::Thread>("RoomBackground-" + std::to_string(++made));
    mThread->Start([self = std::weak_ptr<RoomBackground*>(mSelf), ticket, held = std::move(held),
                    decode = std::move(decode), width, height](std::stop_token stop) {
        auto photograph = held ? held : decode();
        if (stop.stop_requested())
            return;
        auto picture = photograph ? AtSize(*photograph, width, height) : nullptr;
        platform::PostToMainThread([self, ticket, picture = std::move(picture),
                                    photograph = held ? nullptr : std::move(photograph)]() mutable {
            if (const auto background = self.lock())
                (*background)->Arrive(ticket, std::move(picture), std::move(photograph));
        });
    });
}

void RoomBackground::MakeNow(const std::shared_ptr<Data::WallTemplateData>& room, int width, int height) {
    if (!room || width <= 0 || height <= 0 || (mPicture && Holds(room, width, height)))
        return;
    Drop();
    const auto photograph = room->BackgroundImage();
    if (!photograph)
        return;
    mRoom = room;
    mWidth = width;
    mHeight = height;
    mPicture = AtSize(*photograph, width, height);
}

void RoomBackground::Drop() {
    ++mTicket;
    mPicture = nullptr;
    mComing = false;
    mRoom.reset();
    // The work under way is not waited for here (a view resized picture after picture would wait
    // for each), but once it has ended or when this object goes.
    std::erase_if(mEnded,
                  [](const auto& thread) { return thread->GetState() != platform::Thread::State::Running; });
    if (mThread) {
        mThread->RequestStop();
        mEnded.push_back(std::move(mThread));
    }
}

void RoomBackground::Arrive(unsigned ticket, std::shared_ptr<ImageHelper::LargePictureObject> picture,
                            std::shared_ptr<platform::Picture> photograph) {
    if (ticket != mTicket || !mComing)
        return;
    mComing = false;
    if (const auto room = mRoom.lock())
        room->TakeBackgroundImage(std::move(photograph));
    mPicture = std::move(picture);
    if (mArrived)
        mArrived();
}

} // namespace GD::UI
