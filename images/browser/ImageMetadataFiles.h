#pragma once
// The image files' own metadata as the review view's menu reads and writes it: the rating and
// keywords of an image record written into its file's XMP data, or read from there into the
// record and the project database. The work needs the imaging library and the application's
// helpers, which sit above the image browser: the browser's maker hands the two actions down to
// the review views. Main thread only.
#include <functional>
#include <memory>

class Image;

struct ImageMetadataFiles {
    // True when the work was done; false (logged by the helper) when the file is missing or its
    // metadata could not be read or written.
    using Action = std::function<bool(const std::shared_ptr<Image>&)>;

    Action Write;
    Action Import;

    // The action's answer; false without the action.
    bool WriteMetadata(const std::shared_ptr<Image>& image) const { return Write && Write(image); }
    bool ImportMetadata(const std::shared_ptr<Image>& image) const { return Import && Import(image); }
};
