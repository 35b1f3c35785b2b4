#pragma once
// Gives the project model the imaging library's readers of image files: JPEG import of new
// records, the embedded colour profile and the XMP rating read from the file's markers, the
// XMP rating written back, and whether the application can go on loading thumbnails. The
// application registers them at start-up; tests and benchmarks that import files do the same.
#include <memory>
#include <utility>
#include <vector>

class Image;
namespace ImportWindow {
class ImportRun;
}
namespace platform {
class FolderItem;
}

void RegisterProjectImageServices();
void UnregisterProjectImageServices();

// The import of image files into the open project through the import window, shown modally:
// only JPEG files; a file whose name is new to the project becomes a new record with the rating
// and the catalogue's keywords its file carries (saved, then handed to the project's list with
// event 1); an image of a name already in the project is updated from the file as the behaviour
// and `forceUpdate` say. Events 5 and 11 are posted at the end. False when the photographer
// cancelled or closed the window.
bool ImportImageFiles(const std::vector<platform::FolderItem>& files, int behavior, bool forceUpdate,
                      bool markAsFavourites);

// Has the run give every new image the rating and the catalogue's keywords its file carries, from
// the run's own read of the file, as every import of the program does.
void AddFileMetadataHook(ImportWindow::ImportRun& run);

// Each file updates the image it is paired with, through the import window shown modally: an
// update-only import that imports nothing new and never matches by file name (see
// ImportRun::PairWith). False when the photographer cancelled or closed the window.
bool UpdateImagesFromFiles(const std::vector<std::pair<platform::FolderItem, std::shared_ptr<Image>>>& pairs);
