#pragma once
// Photographs of a shoot for the ordering tests: a JPEG written into the camera's own folder of
// the shoot (two bodies number their files alike, so their names clash), marked in its own colour
// (support/PhotoMarks.h) so that a delivered page shows which one it holds and where its crop
// lies, and added to the open project as an image record.
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Picture.h"
#include "support/PhotoMarks.h"
#include "support/media/JpegFiles.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace testsupport {

// The photograph of a file CameraPhoto wrote, read again as an import reads it: the file is left
// as it is.
inline std::shared_ptr<Image> CameraPhotoRead(const std::filesystem::path& shoot, const std::string& camera,
                                              const std::string& name, std::uint32_t colour, int width,
                                              int height) {
    const auto path = shoot / camera / name;
    auto image = std::make_shared<Image>(PersistenceManager::Instance(), MarkedPicture(colour, width, height),
                                         name, path.string(), std::nullopt);
    image->SetOriginalSize(width, height);
    ProjectManager::Instance().ImageRecords().AddImage(image);
    return image;
}

// `shoot`/`camera`/`name`, width x height pixels, marked in `colour`.
inline std::shared_ptr<Image> CameraPhoto(const std::filesystem::path& shoot, const std::string& camera,
                                          const std::string& name, std::uint32_t colour, int width,
                                          int height) {
    const auto folder = shoot / camera;
    std::filesystem::create_directories(folder);
    FixtureJpeg photo;
    photo.width = width;
    photo.height = height;
    photo.pixel = MarkedPixels(colour, width, height);
    WriteFixtureJpeg(folder / name, photo);
    return CameraPhotoRead(shoot, camera, name, colour, width, height);
}

} // namespace testsupport
