#include "images/finder/FinderThumbnail.h"

#include "core/extensions/PictureExtensions.h"
#include "imaging/helpers/JPEGImporterMBS.h"

#include <algorithm>

std::shared_ptr<platform::Picture> FinderThumbnail(const platform::FolderItem& file, int side) {
    ImageHelper::JPEGImporterMBS importer;
    importer.File = file;
    importer.TargetWidth = side;
    importer.TargetHeight = side;
    if (!importer.Import() || !importer.Picture)
        return Extensions::OpenScaled(file, side, side);
    const auto& picture = importer.Picture;
    const double factor =
        std::min(static_cast<double>(side) / picture->Width(), static_cast<double>(side) / picture->Height());
    return Extensions::Scale(picture, factor);
}
