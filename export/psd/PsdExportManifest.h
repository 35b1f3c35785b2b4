#pragma once
// "PsdExportManifest.json": the layered description of the exported spreads of an album that the
// shipped Photoshop script ("AlbumImportBin.jsx") reads beside it to build one layered document
// per spread from the album's own image files. The file is the whole contract with the script:
// one compact JSON object (members below), every spread with its areas (drop zones with their
// fill and pictures), text items and guide lines; corner arrays as four [x, y] pairs in the order
// bottom-left, bottom-right, top-right, top-left; colours as six hexadecimal digits; "/" never
// escaped; and the characters an older script engine cannot read inside a string written as
// \u escapes. Member names keep the spellings the script reads ("platformPathDelimeter",
// "closeDocumentUponCreation").
//
// Made for one export and dropped after it: the exporter appends the spreads the pages describe
// and writes the file once. Main thread only.
#include "model/page/LayerDescriptors.h"
#include "platform/FolderItem.h"
#include "platform/JSONItem.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PSDExportOptions;

class PsdExportManifest {
public:
    inline static constexpr const char* kManifestFileName = "PsdExportManifest.json";
    inline static constexpr const char* kExportComplete =
        "Your album has finished exporting as layered PSD files.\n\nPlease double check all files before "
        "printing.";

    // Takes the options' values once: later changes to the options do not reach the manifest.
    // `folder` receives the file.
    PsdExportManifest(const PSDExportOptions& options, std::string name, platform::FolderItem folder);

    std::string AlbumName;
    bool CloseDocumentsUponCreation = false;
    std::string ExportCompleteMessage;
    std::optional<platform::FolderItem> ExportFolder;
    bool Flatten = false;
    std::string PlatformPathDelimiter = "/";
    std::string PSDFilesFolderName;
    // The native path of ExportFolder.
    std::string SaveLocation;
    // The folder that receives the file, and the file in it.
    platform::FolderItem ScriptDataFolder;
    platform::FolderItem File;
    // In export order.
    std::vector<SpreadDescriptor> Spreads;

    platform::JSONItem ToJSON() const;
    // The file's text: ToJSON compact, "/" plain, the script-safe escapes applied.
    std::string ToText() const;
    // Replaces File with ToText through a temporary file, so a failed write leaves the earlier
    // file as it was. Raises FException when the file cannot be written.
    void WriteManifest() const;

    // The records' JSON objects, members in the order the script's format lists them. A spread
    // leaves out its text items without a position.
    static platform::JSONItem ToJSON(const SpreadDescriptor& spread);
    static platform::JSONItem ToJSON(const AreaDescriptor& area);
    static platform::JSONItem ToJSON(const FillDescriptor& fill);
    static platform::JSONItem ToJSON(const ImageDescriptor& image);
    static platform::JSONItem ToJSON(const DropShadowDescriptor& shadow);
    static platform::JSONItem ToJSON(const StrokeDescriptor& stroke);
    static platform::JSONItem ToJSON(const TextDescriptor& text);
    static platform::JSONItem ToJSON(const GuideDescriptor& guide);
    static platform::JSONItem ToJSON(const CornerArray& corners);

    // Compact JSON text with U+007F, U+00AD, U+0600-U+0604, U+070F, U+17B4, U+17B5,
    // U+200C-U+200F, U+2028-U+202F, U+2060-U+206F, U+FEFF and U+FFF0-U+FFFF written as \u escapes:
    // invisible or line-breaking characters a script engine may refuse inside a string.
    static std::string EscapeForScript(std::string_view json);
};
