#pragma once
// The image files' own metadata as the review view's menu reads and writes it: the rating and
// keywords of an image record written into its file's XMP data, or read from there into the
// record and the project database. The work needs the imaging library and the application's
// helpers, which sit above the image browser: the browser's maker hands the two actions down to
// the review views. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

class Image;

struct ImageMetadataFiles {
    // Nothing when the work was done; else why not, in the photographer's words and naming the
    // file (the helper has logged it). A record whose file could not be read keeps its own
    // rating and keywords; a file that could not be written is left as it was.
    using Action = std::function<std::optional<std::string>(const std::shared_ptr<Image>&)>;

    Action Write;
    Action Import;
};
