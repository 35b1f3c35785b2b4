#pragma once
// A picture shown at its own size, centred on the view's background, cut off at the view's edges:
// the preview of the item an export is making. No picture shows the background alone.
//
// Made with std::make_shared; main thread only.
#include "ui/core/FlatUIObject.h"

#include <memory>

namespace platform {
class Picture;
}

class CentredPictureView : public FlatUIObject {
public:
    const std::shared_ptr<platform::Picture>& Picture() const { return mPicture; }
    // Repaints.
    void SetPicture(std::shared_ptr<platform::Picture> picture);

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    std::shared_ptr<platform::Picture> mPicture;
};
