#include "model/project/UprightImages.h"

#include "model/project/Image.h"
#include "model/project/ImageTasks.h"
#include "platform/FolderItem.h"

bool RebuildTurnedImage(Image& image) {
    const auto& services = ProjectImageFiles::Current();
    if (!services.ReadUprightSize || !services.UpdateFromFile || image.IsPattern())
        return false;
    const int width = image.OriginalWidth();
    const int height = image.OriginalHeight();
    if (width <= 0 || height <= 0 || width == height)
        return false;
    const auto upright = services.ReadUprightSize(image.FolderPath());
    // Only a quarter turn tells an unturned record; a file of another size was changed since,
    // which the image watcher and the update commands deal with.
    if (!upright || upright->first != height || upright->second != width)
        return false;
    return services.UpdateFromFile(image, platform::FolderItem(image.FolderPath()), false);
}
