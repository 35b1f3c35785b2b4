#pragma once
// Gives the project model the imaging library's readers of image files: JPEG import of new
// records, the embedded colour profile and the XMP rating read from the file's markers, the
// XMP rating written back, and whether the application can go on loading thumbnails. The
// application registers them at start-up; tests and benchmarks that import files do the same.
#include <memory>
#include <string>
#include <vector>

class Image;
namespace platform {
class FolderItem;
}

// A fresh image record made from the file by the imaging library's import (proxy, name, path,
// capture date, full size); nothing when the file cannot be read (the importer has logged why).
std::shared_ptr<Image> ImageRecordFromFile(const platform::FolderItem& file);

void RegisterProjectImageServices();
void UnregisterProjectImageServices();

// The import of image files into the open project: only JPEG files; a file whose name is new to
// the project becomes a new record (saved, then announced with event 1); with AddAndUpdate or
// UpdateOnly an image of a name already in the project is refreshed from the file (whether or
// not the file changed). Afterwards events 5 and 11 are posted. Returns how many records were
// added.
int ImportImageFiles(const std::vector<platform::FolderItem>& files, int behavior, bool markAsFavourites);

// Rebuilds the record from its file (pictures, name, path, dates, full size), keeping its Id,
// rating, keywords and groups, and saves it; false, with the record unchanged, when the file
// cannot be read.
bool RefreshImageFromFile(Image& image, const platform::FolderItem& file, bool markFavourite);
