#pragma once
// Gives the project model the imaging library's readers of image files: JPEG import of new
// records, the embedded colour profile and the XMP rating read from the file's markers, the
// XMP rating written back, and whether the application can go on loading thumbnails. The
// application registers them at start-up; tests and benchmarks that import files do the same.
#include <vector>

namespace platform {
class FolderItem;
}

void RegisterProjectImageServices();
void UnregisterProjectImageServices();

// The import of image files into the open project: only JPEG files; a file whose name is new to
// the project becomes a new record (saved, then handed to the project's list with event 1);
// with AddAndUpdate or UpdateOnly an image of a name already in the project is refreshed from
// the file (whether or not the file changed). A file is opened once for all that is read of
// it. A file that cannot be read as a photograph is logged and passed over. Afterwards events 5
// (with the names of the unreadable and of the damaged files) and 11 are posted. Returns how
// many records were added.
int ImportImageFiles(const std::vector<platform::FolderItem>& files, int behavior, bool markAsFavourites);
