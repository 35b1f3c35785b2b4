#pragma once
// Writes pages as JPEG files with an ICC profile, optional EXIF and XMP blocks and a density in
// dots per inch, streaming the rows of the large picture.
//
// With Encrypt the file holds the Base64 text of that JPEG on one line instead. Base64 is an
// encoding, not encryption: anyone can decode it, and it promises no secrecy. The name is kept
// because the export settings and renderers use it.
#include "imaging/helpers/IExporter.h"

#include <memory>
#include <string>
#include <vector>

class ReplacingFile;

class JpgExporter : public IExporter {
public:
    // The log's line of a failed write, followed by the writer's code and text.
    inline static const std::string kWriterFailed = "JPEGExporterMBS Failed, Error Code ";
    // What the photographer reads of a failed write, beside the file's name.
    inline static constexpr const char* kDiskFull = "the disk is full";
    inline static constexpr const char* kNotWritten = "the file could not be written";
    inline static constexpr const char* kNotEncoded = "the picture could not be made into a JPEG file";

    JpgExporter();

    std::string ColorProfile;           // embedded in every file; the sRGB profile unless set
    bool Encrypt = false;               // write the Base64 text of the JPEG
    std::string ExifData;               // embedded unchanged when not empty
    std::vector<std::string> FileNames; // the name of every file SaveFile was asked to write
    int Quality = 100;
    std::string XMPData; // embedded unchanged when not empty

    bool Encrypted() const override { return Encrypt; }
    std::string GetProfile() const override { return ColorProfile; }
    // The pixels are written as they are: ColorProfile only labels them. A failed write logs
    // kWriterFailed with the writer's code and text, raises FException in the photographer's words
    // (kDiskFull, kNotWritten, kNotEncoded) and leaves no partial file; the name still joins
    // FileNames.
    void SaveFile(const platform::FolderItem& file,
                  const std::shared_ptr<ImageHelper::LargePictureObject>& picture, int resolution) override;
    // The same file written whole and synced under its temporary name (ReplacingFile) and handed
    // back to be placed (Commit) or let go: nothing shows under the file's name before. Any
    // thread, one call at a time; fails as SaveFile does.
    std::unique_ptr<ReplacingFile>
    WriteUnplaced(const platform::FolderItem& file,
                  const std::shared_ptr<ImageHelper::LargePictureObject>& picture, int resolution);
};
