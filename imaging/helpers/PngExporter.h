#pragma once
// Writes pages as PNG files, row by row from the large picture: with alpha when the picture has
// it, with the ICC profile (iCCP) and the resolution (pHYs).
#include "imaging/helpers/IExporter.h"

#include <memory>
#include <string>

class ReplacingFile;

class PngExporter : public IExporter {
public:
    PngExporter();

    std::string ColorProfile; // embedded in every file; the sRGB profile unless set

    bool Encrypted() const override { return false; }
    std::string GetProfile() const override { return ColorProfile; }
    void SaveFile(const platform::FolderItem& file,
                  const std::shared_ptr<ImageHelper::LargePictureObject>& picture, int resolution) override;
    // The same file written whole and synced under its temporary name (ReplacingFile) and handed
    // back to be placed (Commit) or let go: nothing shows under the file's name before. Any
    // thread, one call at a time; fails as SaveFile does.
    std::unique_ptr<ReplacingFile>
    WriteUnplaced(const platform::FolderItem& file,
                  const std::shared_ptr<ImageHelper::LargePictureObject>& picture, int resolution);
};
