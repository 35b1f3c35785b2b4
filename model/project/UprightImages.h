#pragma once
// Photographs that a camera stored turned (and said so in their EXIF orientation) are shown
// upright: their proxy, thumbnail and size are made so on import. Records imported before that
// hold them as stored, sideways, and sort into frames of the wrong shape.
#include <functional>
#include <optional>
#include <string>
#include <utility>

class Image;

// Reads a file's upright size (its EXIF orientation applied) from its markers; nothing when the
// file cannot be read.
using UprightSizeReader = std::function<std::optional<std::pair<int, int>>(const std::string& path)>;

// Whether a record of the stored size holds the photograph of the file at `path` turned a
// quarter: the file's upright size is the stored size turned. Only a quarter turn tells an
// unturned record; a file of another size was changed since, which the image watcher and the
// update commands deal with. Reads the file's markers through the registered image services; main
// thread (the services are replaced there).
bool IsTurnedRecord(int width, int height, const std::string& path);
// The same through the reader given: a worker is handed its copy of the services' reader when it
// is made, so that it reads nothing the main thread may replace while it runs. Any thread.
bool IsTurnedRecord(int width, int height, const std::string& path, const UprightSizeReader& read);

// Rebuilds the record from its file (proxy, thumbnail, size, saved) when IsTurnedRecord says so;
// once rebuilt the sizes agree, so it happens once. Other records, and files that cannot be
// read, are left alone. True when it was rebuilt. Main thread; the thumbnail loading calls it
// for each record of an opened project whose file it has not looked at on a worker.
bool RebuildTurnedImage(Image& image);
// The same for a record IsTurnedRecord has answered for already: the file is not read again
// unless it is rebuilt.
bool RebuildTurnedImage(Image& image, bool turned);
