#include "album/model/ZoneCopies.h"

#include "core/types/FException.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"

#include <string>

namespace {

template <class T> std::shared_ptr<T> CloneOf(const PersistentObject& original, const char* what) {
    auto copy = std::dynamic_pointer_cast<T>(original.CloneDeep());
    if (!copy)
        throw FException(std::string("A copy of the ") + what + " could not be made");
    return copy;
}

// The copy shows the original's image object; an id that names no image stays as it is.
void KeepImage(const ImageFrame& original, ImageFrame& copy) {
    const PageWrite write;
    if (auto image = original.GetImage())
        copy.SetImage(image, write);
}

} // namespace

std::shared_ptr<DropZone> DeepCopyOf(const DropZone& zone) {
    const PageWrite write;
    auto copy = CloneOf<DropZone>(zone, "drop zone");
    const auto& frames = copy->ImageFrames();
    if (frames.size() != zone.ImageFrames().size())
        throw FException("A copy of the drop zone did not copy its frames");
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i]->SetParentDZ(copy, write);
        KeepImage(*zone.ImageFrames()[i], *frames[i]);
    }
    return copy;
}

std::shared_ptr<ImageFrame> DeepCopyOf(const ImageFrame& frame, const std::shared_ptr<DropZone>& zone) {
    const PageWrite write;
    if (!zone)
        throw FException("A copied image frame needs the drop zone it goes into");
    auto copy = CloneOf<ImageFrame>(frame, "image frame");
    copy->SetParentDZ(zone, write);
    KeepImage(frame, *copy);
    return copy;
}
