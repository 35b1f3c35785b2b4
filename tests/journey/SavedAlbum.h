#pragma once
// The album a project file holds, read back in the test's own process, after the program has
// written and left it: its pages by the names their export files take, and a page rendered
// through the software drawing context (the platform's 2-D graphics) at full resolution, as a
// reference for what the export wrote.
#include "platform/Picture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace journey {

// A photograph placed on a page: its image's name, where its frame's centre lies in the
// exported file, in pixels, and whether its frame at print size enlarges it past sharpness.
struct PlacedPhoto {
    std::string imageName;
    int centreX = 0;
    int centreY = 0;
    bool enlarged = false;
};

// A drop zone of a page: where it lies across the page (fractions of its width) and how many
// photographs it holds.
struct SavedZone {
    double left = 0;
    double right = 0;
    int frames = 0;
};

struct SavedPage {
    std::string fileName;
    std::shared_ptr<platform::Picture> rendering; // only for the page asked for
    std::vector<PlacedPhoto> photos;
    std::vector<SavedZone> zones;
};

// An image of the project as stored.
struct SavedImage {
    std::string fileName;
    std::string folderPath;
    int width = 0; // upright
    int height = 0;
    bool damaged = false;
    bool favourite = false;
};

// The print size of an album as its wizard left it: spreads `width` x `height` in `units`
// ("Inches", "Millimeters", "Pixels") at `dpi`.
struct SavedPrintSize {
    double width = 0;
    double height = 0;
    int dpi = 0;
    std::string units;
};

// The pages of the project's album named `albumName` (its first album when empty) in album
// order; the page whose export file is named `render` comes with its rendering. The project's
// images go to `images` and the album's print size to `size` when given. Throws when the project
// or its album cannot be read.
std::vector<SavedPage> ReadSavedAlbum(const std::filesystem::path& projectFile, const std::string& render,
                                      std::vector<SavedImage>* images = nullptr,
                                      const std::string& albumName = {}, SavedPrintSize* size = nullptr);

// A canvas hung on a wall: its face in inches on the wall, its product's id, and the file name and
// upright pixel size of the photograph it shows (empty and 0 for none).
struct SavedCanvas {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    std::string productId;
    std::string photoName;
    int photoWidth = 0;
    int photoHeight = 0;
};

// The walls of the project's first gallery, each its canvases in the wall's order. Throws when
// the project or its gallery cannot be read.
std::vector<std::vector<SavedCanvas>> ReadSavedWalls(const std::filesystem::path& projectFile);

// The images of a project as stored, whatever its sub-projects. Throws when the project cannot be
// read.
std::vector<SavedImage> ReadSavedImages(const std::filesystem::path& projectFile);

} // namespace journey
