#pragma once
// Photographs that a camera stored turned (and said so in their EXIF orientation) are shown
// upright: their proxy, thumbnail and size are made so on import. Records imported before that
// hold them as stored, sideways, and sort into frames of the wrong shape.
#include <string>

class Image;

// Whether a record of the stored size holds the photograph of the file at `path` turned a
// quarter: the file's upright size is the stored size turned. Only a quarter turn tells an
// unturned record; a file of another size was changed since, which the image watcher and the
// update commands deal with. Reads the file's markers; any thread.
bool IsTurnedRecord(int width, int height, const std::string& path);

// Rebuilds the record from its file (proxy, thumbnail, size, saved) when IsTurnedRecord says so;
// once rebuilt the sizes agree, so it happens once. Other records, and files that cannot be
// read, are left alone. True when it was rebuilt. Main thread; the thumbnail loading calls it
// for each record of an opened project whose file it has not looked at on a worker.
bool RebuildTurnedImage(Image& image);
// The same for a record IsTurnedRecord has answered for already: the file is not read again
// unless it is rebuilt.
bool RebuildTurnedImage(Image& image, bool turned);
