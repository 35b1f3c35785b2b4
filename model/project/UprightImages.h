#pragma once
// Photographs that a camera stored turned (and said so in their EXIF orientation) are shown
// upright: their proxy, thumbnail and size are made so on import. Records imported before that
// hold them as stored, sideways, and sort into frames of the wrong shape.
class Image;

// Rebuilds the record from its file (proxy, thumbnail, size, saved) when its stored size is the
// photograph's upright size turned a quarter; once rebuilt the sizes agree, so it happens once.
// Other records, and files that cannot be read, are left alone. True when it was rebuilt.
// Main thread; the thumbnail loading calls it for each record of an opened project.
bool RebuildTurnedImage(Image& image);
