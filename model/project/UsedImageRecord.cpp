#include "model/project/UsedImageRecord.h"

#include "model/project/ImageTasks.h"

std::shared_ptr<const UsedImageRecord::Map> UsedImageRecord::Current() const {
    std::lock_guard lock(mMutex);
    return mMap;
}

bool UsedImageRecord::Contains(const Guid& imageId) const {
    return Current()->contains(UsedImageKey(imageId));
}

int UsedImageRecord::Count() const {
    return static_cast<int>(Current()->size());
}

void UsedImageRecord::Publish(std::shared_ptr<const Map> map) {
    std::lock_guard lock(mMutex);
    mMap = std::move(map);
}
