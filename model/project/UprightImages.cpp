#include "model/project/UprightImages.h"

#include "model/project/Image.h"
#include "model/project/ImageTasks.h"
#include "platform/FolderItem.h"

bool IsTurnedRecord(int width, int height, const std::string& path) {
    return IsTurnedRecord(width, height, path, ProjectImageFiles::Current().ReadUprightSize);
}

bool IsTurnedRecord(int width, int height, const std::string& path, const UprightSizeReader& read) {
    if (!read || width <= 0 || height <= 0 || width == height)
        return false;
    const auto upright = read(path);
    return upright && upright->first == height && upright->second == width;
}

bool RebuildTurnedImage(Image& image) {
    if (image.IsPattern())
        return false;
    return RebuildTurnedImage(
        image, IsTurnedRecord(image.OriginalWidth(), image.OriginalHeight(), image.FolderPath()));
}

bool RebuildTurnedImage(Image& image, bool turned) {
    const auto& services = ProjectImageFiles::Current();
    if (!turned || !services.UpdateFromFile || image.IsPattern())
        return false;
    return services.UpdateFromFile(image, platform::FolderItem(image.FolderPath()), false);
}
