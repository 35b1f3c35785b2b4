#pragma once
// The names the import gives photographs whose file names the project already holds: two camera
// bodies both write IMG_0015.JPG, and the second photograph is added as "IMG_0015 (2).JPG" (then
// " (3)", ...), the number put before the extension. Its file on disk keeps the camera's name, so
// the image's stored path still tells the name it came in under.
#include <string>

class Image;

namespace ClashNames {

// The file name with " (number)" before its extension: "IMG_0015 (2).JPG".
std::string Numbered(const std::string& fileName, int number);

// The camera's file name of a photograph the import renamed beside a clash: the name of its file
// (`fileOnDisk`) when `fileName` is that name numbered from 2 on, as the import numbers it; empty
// for every other image, also one whose own file is named "Party (2).jpg".
std::string NameBeforeClash(const std::string& fileName, const std::string& fileOnDisk);
// The same for a project image: its file name against the name in its stored path.
std::string NameBeforeClash(const Image& image);

} // namespace ClashNames
