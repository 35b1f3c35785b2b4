#pragma once
// One Photoshop export of an album. It checks that the album can be exported, writes the manifest
// of the chosen pages ("PsdExportManifest.json") into the export folder, and hands the work to
// Photoshop by writing the shipped script "AlbumImportBin.jsx" beside it and opening it with the
// application the desktop gives ".jsx" files. It renders no picture: every spread is the page's
// own layered description, named as the page's print file ("Cover.jpg", "001-002.jpg") and given
// the export's resolution.
//
// The Photoshop command makes it with the options of the run and checks VerifyExportConditions
// before the wizard opens; the wizard's confirmation step calls PrepareExport, then Execute.
// Main thread only.
#include "export/psd/PsdExportManifest.h"
#include "export/run/AlbumFileNames.h"
#include "platform/FolderItem.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Album;
class CanvasContent;
class PSDExportOptions;

class PsdAlbumExporter {
public:
    inline static constexpr const char* kScriptFileName = "AlbumImportBin.jsx";
    inline static constexpr const char* kUnableToLaunchScript =
        "Unable to launch and run the Photoshop export script.  Please ensure that files with extension "
        "\".jsx\" are configured to open with Photoshop by default.";
    // Opens a file with the desktop's application for its type: 0 when the desktop took it.
    using ScriptOpener = std::function<int(const std::string& path)>;

    // Raises FException without an album or options. Without an opener the script is opened with
    // the desktop's application for ".jsx" files.
    PsdAlbumExporter(std::shared_ptr<::Album> album, std::shared_ptr<PSDExportOptions> options,
                     ScriptOpener opener = {});

    const std::shared_ptr<::Album>& Album() const { return mAlbum; }
    const std::shared_ptr<PSDExportOptions>& Options() const { return mOptions; }
    // Set by the first manifest from all the album's pages, chosen or not; never cleared.
    bool HasCover() const { return mHasCover; }
    bool HasSinglePages() const { return mHasSinglePages; }

    // The album has pages and every image file it shows is on disk; otherwise the reason is shown
    // in a message box (the page check first) and the answer is false.
    bool VerifyExportConditions();
    // Builds the manifest of the chosen pages and writes it, replacing an earlier one; a missing
    // export folder is made first. A page
    // that gives no description is left out (and logged). Raises FException when the manifest
    // cannot be written; the earlier file then stays as it was.
    void PrepareExport();
    // The manifest of the chosen pages, not written.
    PsdExportManifest CreateManifest();
    // Writes the script beside the manifest and opens it. Any failure is shown as
    // kUnableToLaunchScript; nothing is retried.
    void Execute();

    // The files an export of `pages` writes into `folder`: the manifest, the script and the PSD
    // files Photoshop saves into the folder `psdFolderName` inside it, one a page ("001-002.psd").
    // What the replace question (ReplacedFiles) looks at before the export.
    static std::vector<platform::FolderItem> Files(const platform::FolderItem& folder,
                                                   const std::string& psdFolderName,
                                                   const std::vector<std::shared_ptr<CanvasContent>>& pages,
                                                   const AlbumFileNames& names);

private:
    std::shared_ptr<::Album> mAlbum;
    std::shared_ptr<PSDExportOptions> mOptions;
    ScriptOpener mOpenScript;
    bool mHasCover = false;
    bool mHasSinglePages = false;
};
