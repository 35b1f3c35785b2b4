#pragma once
// What the export renderers hold to write a page without knowing the file format.
#include "imaging/helpers/LargePictureObject.h"
#include "platform/FolderItem.h"

#include <memory>
#include <string>

class IExporter {
public:
    virtual ~IExporter() = default;
    // True when the files written hold the Base64 text of the picture file instead of the file.
    virtual bool Encrypted() const = 0;
    // The ICC profile (the profile file's bytes) that describes the pixels written; the renderers
    // render pages in it.
    virtual std::string GetProfile() const = 0;
    // Writes the picture to the file at the resolution (dots per inch). Raises FException when the
    // file cannot be written; an old file of that name is then left as it was.
    virtual void SaveFile(const platform::FolderItem& file,
                          const std::shared_ptr<ImageHelper::LargePictureObject>& picture,
                          int resolution) = 0;
};
