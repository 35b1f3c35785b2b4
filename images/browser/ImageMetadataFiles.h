#pragma once
// The image files' own metadata as the review view's menu reads and writes it: the rating and
// keywords of an image record written into its file's XMP data, or read from there into the
// record and the project database. The work needs the imaging library and the application's
// helpers, which sit above the image browser: the application registers them at start-up.
// Main thread only.
#include <functional>
#include <memory>

class Image;

namespace ImageMetadataFiles {

// True when the work was done; false (logged by the helper) when the file is missing or its
// metadata could not be read or written.
using Action = std::function<bool(const std::shared_ptr<Image>&)>;

// Nothing registered: both operations answer false.
void Register(Action writeMetadata, Action importMetadata);
bool WriteMetadata(const std::shared_ptr<Image>& image);
bool ImportMetadata(const std::shared_ptr<Image>& image);

} // namespace ImageMetadataFiles
