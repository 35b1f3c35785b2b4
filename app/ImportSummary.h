#pragma once
// What an import did besides adding photographs, told to the photographer when it ends: files
// passed over and why, damaged photographs, photographs added beside another of the same file
// name under a name that tells them apart, and images whose picture was replaced from their
// file, and how many of the files the project held already. Nothing is replaced or left out
// without the summary naming it.
#include <string>
#include <utility>
#include <vector>

namespace ImportWindow {

struct ImportSummary {
    inline static constexpr const char* kImported = "{0} photographs imported.";
    inline static constexpr const char* kImportedOne = "1 photograph imported.";
    inline static constexpr const char* kCancelled = "Import cancelled: {0} photographs imported.";
    inline static constexpr const char* kCancelledOne = "Import cancelled: 1 photograph imported.";
    // A run that brought in no photograph and updated the project's own (Re-Sync Images, a card
    // added again) says so in its own words.
    inline static constexpr const char* kUpdated = "{0} photographs updated.";
    inline static constexpr const char* kUpdatedOne = "1 photograph updated.";
    inline static constexpr const char* kUpdateCancelled = "Update cancelled: {0} photographs updated.";
    inline static constexpr const char* kUpdateCancelledOne = "Update cancelled: 1 photograph updated.";
    inline static constexpr const char* kRenamedHeader =
        "Added beside a different photograph of the same file name, under a name that tells them "
        "apart:";
    inline static constexpr const char* kRenamedAs = "{0} as {1}";
    inline static constexpr const char* kReplacedHeader = "Updated from their changed files:";
    inline static constexpr const char* kDamagedHeader =
        "Damaged: imported with what could be read of their picture, and marked as damaged:";
    inline static constexpr const char* kUnreadableHeader =
        "Not imported, no photograph could be read from them (an empty file, a file cut short or one "
        "that is not a JPEG picture):";
    inline static constexpr const char* kRefusedHeader =
        "Not imported, their files claim far more than a photograph holds (many hundreds of scans, or a "
        "huge picture in a few bytes): they are damaged, or were made to hold the program up:";
    inline static constexpr const char* kNotUpdatedHeader =
        "Not updated: they are different photographs from the project's photographs of the same name:";
    inline static constexpr const char* kNotJpegHeader = "Passed over, not JPEG files:";
    inline static constexpr const char* kNotStoredHeader =
        "Not imported, the project file did not take them (the log says why; add them again once "
        "it can be written):";
    inline static constexpr const char* kMetadataUnreadableHeader =
        "Imported without their rating and keywords, the metadata could not be read:";
    inline static constexpr const char* kInProject = "{0} of the files were in the project already and "
                                                     "were passed over.";
    inline static constexpr const char* kInProjectOne = "1 of the files was in the project already and was "
                                                        "passed over.";
    inline static constexpr const char* kUpdatedInProject =
        "{0} of the files were in the project already and their images were updated from them.";
    inline static constexpr const char* kUpdatedInProjectOne =
        "1 of the files was in the project already and its image was updated from it.";
    inline static constexpr const char* kAndMore = "and {0} more";
    // Names listed under a heading before the rest are only counted.
    inline static constexpr std::size_t kListedNames = 12;

    int Imported = 0;
    bool Cancelled = false;
    // The file (with its folder) and the name its new image took.
    std::vector<std::pair<std::string, std::string>> Renamed;
    std::vector<std::string> Replaced;
    std::vector<std::string> Damaged;
    std::vector<std::string> Unreadable;
    std::vector<std::string> Refused;
    std::vector<std::string> NotUpdated;
    std::vector<std::string> NotJpeg;
    std::vector<std::string> NotStored;
    std::vector<std::string> MetadataUnreadable;
    // Files passed over as the same photographs as images the project holds.
    int AlreadyInProject = 0;
    // Files of images the project holds that updated those images (the record following the
    // file, its picture read again when the file changed): an import of files already there
    // says so instead of only counting no new photograph.
    int UpdatedInProject = 0;

    // Whether there is more to tell than the count: when not, an import that ends says nothing.
    bool HasNews() const;
    // "54 photographs imported." and the like.
    std::string Message() const;
    // Every heading with its names, one block each, blank lines between them.
    std::string Explanation() const;
};

} // namespace ImportWindow
