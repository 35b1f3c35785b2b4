#pragma once
// The picture of a found file for the image finder's rows and progress panel, scaled (up or down)
// to fit a square: a JPEG photograph is decoded reduced in the decoder and shown upright, turned
// as its EXIF orientation says, as everywhere else in the program; any other picture is opened
// as it is. Nothing when the file is no picture. Any thread.
#include "platform/FolderItem.h"

#include <memory>

namespace platform {
class Picture;
}

std::shared_ptr<platform::Picture> FinderThumbnail(const platform::FolderItem& file, int side);
