#pragma once
// What one tick of an export reports about its work item: the file or files written, the records
// of ordering-service output, why the item failed, and a preview of the next item. A report with
// no entry at all means the item gave nothing to write.
#include "export/run/ExportFileRecord.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Picture;
}

struct ExportProgressData {
    // The name written ("002-003.jpg"); a split spread's two names joined by " and ".
    std::optional<std::string> FileName;
    // One record per file written by an encrypted exporter, the left page first.
    std::vector<ExportFileRecord> FileData;
    // Set when the item failed: a file is missing after its write, the page gave no picture or
    // the tick raised an error. The text goes into the log.
    std::optional<std::string> Error;
    // Photographs (their names) that could not be read while the page rendered, where the file is
    // written all the same; a file that fails for them says so in Error instead.
    std::vector<std::string> UnreadPhotos;
    // The preview to show instead of rendering the next page.
    std::shared_ptr<platform::Picture> Image;

    bool Failed() const { return Error.has_value(); }
};
