#pragma once
// One Photoshop export of an album. It checks that the album can be exported, writes the manifest
// of the chosen pages ("PsdExportManifest.json") into the export folder, and hands the work to
// Photoshop by writing the shipped script "AlbumImportBin.jsx" beside it and opening it with the
// application the desktop gives ".jsx" files. It renders no picture: every spread is the page's
// own layered description, named as the page's print file ("Cover.jpg", "001-002.jpg") and given
// the export's resolution.
//
// The Photoshop command makes it with the options of the run and checks VerifyExportConditions
// before the wizard opens. The export goes through the export run (ExportRun): the options step
// plans its files (PlanFiles) and asks the run's questions about them; the confirmation step
// starts the run with those answers (Start), whose write is the manifest (PrepareExport), and
// "Create PSDs" ends that write with the script (Execute), the run's one message telling the end.
// The run judges the two files the program writes; the PSD documents are Photoshop's. Main
// thread only.
#include "export/album/AlbumFileNames.h"
#include "export/psd/PsdExportManifest.h"
#include "export/run/ExportRun.h"
#include "platform/FolderItem.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Album;
class CanvasContent;
class PSDExportOptions;

class PsdAlbumExporter final : public ExportRun::Module {
public:
    inline static constexpr const char* kScriptFileName = "AlbumImportBin.jsx";
    // The end of an export whose manifest and script were written and whose script was opened:
    // the PSD documents are Photoshop's to make.
    inline static constexpr const char* kSentToPhotoshop =
        "Export Complete: Photoshop now builds the album's layered PSD files and says when they are done.";
    inline static constexpr const char* kUnableToLaunchScript =
        "Unable to launch and run the Photoshop export script.  Please ensure that files with extension "
        "\".jsx\" are configured to open with Photoshop by default.";
    // Beside kUnableToLaunchScript when the desktop opened nothing: where the script is, to open
    // by hand.
    inline static constexpr const char* kScriptNotOpened =
        "{0} was written in \"{1}\", but no program opened it.";
    // Opens a file with the desktop's application for its type: 0 when the desktop took it.
    using ScriptOpener = std::function<int(const std::string& path)>;

    // Raises FException without an album or options. Its write is in `work` while it runs, which
    // outlives the exporter. Without an opener the script is opened with the desktop's
    // application for ".jsx" files.
    PsdAlbumExporter(std::shared_ptr<::Album> album, std::shared_ptr<PSDExportOptions> options,
                     RunningWork& work, ScriptOpener opener = {});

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
    // Starts the export run with the options step's answers: the photographs are checked
    // (Refusal), the run makes the folders, and the manifest is written. Writing when the manifest is written
    // and the script awaits Execute; otherwise how it ended, a refused folder told.
    ExportRun::Outcome Start();
    // Writes the script beside the manifest and opens it, then tells the end (kSentToPhotoshop,
    // the files written and where). Any failure is shown as kUnableToLaunchScript, with its
    // reason; nothing is retried. True when the script was opened. Ends the run Start began.
    bool Execute();

    // The files an export of `pages` writes into its folder, in writing order: the manifest and
    // the script, then the PSD documents Photoshop saves into the folder `psdFolderName` inside
    // it, one a page ("001-002.psd") with the photographs that page shows. What the run's
    // questions look at before the export; the program itself writes the first two, the others
    // are made elsewhere.
    static ExportRun::Plan PlanFiles(const std::string& psdFolderName,
                                     const std::vector<std::shared_ptr<CanvasContent>>& pages,
                                     const AlbumFileNames& names);
    // The photographer left the wizard before Execute: the run's end says that nothing was
    // delivered (UndoPreparation then takes back what was prepared).
    void Leave();
    // An export left before Execute (cancelled, closed, or gone back from): the folders the run
    // made and the manifest PrepareExport wrote are taken away again, the folders made left out when they are
    // empty, a manifest that was there before put back as it was. The folder is as it was found.
    void UndoPreparation();

    // The export run's side: the files of the chosen pages; the manifest is the write's start,
    // the script its end.
    ExportRun::Plan PlanFiles() override;
    void BeginWrite(const platform::FolderItem& folder, const ExportRun::Plan& plan,
                    const std::shared_ptr<ExportRun::Write>& write) override;
    std::string CompleteMessage() const override { return kSentToPhotoshop; }
    void TellEnd(const ExportRun::Outcome& outcome) override;

private:
    // Why the export must not start: a photograph of the chosen pages that cannot be read now, in
    // the photographer's words; empty when it may. Notes what the folder holds before the run
    // makes or writes anything there (UndoPreparation).
    std::string Refusal();

    // What the preparation found before it made or wrote anything.
    struct Found {
        std::filesystem::path folder;
        std::vector<std::filesystem::path> madeFolders; // deepest last
        std::optional<std::string> manifest;            // the earlier manifest's bytes
        bool manifestWritten = false;
    };

    std::shared_ptr<::Album> mAlbum;
    std::shared_ptr<PSDExportOptions> mOptions;
    RunningWork& mWork;
    ScriptOpener mOpenScript;
    bool mHasCover = false;
    bool mHasSinglePages = false;
    std::optional<Found> mFound;
    std::shared_ptr<ExportRun::Write> mWrite;
    // Whether the running write came to the script: its failure is then told here.
    bool mScriptTried = false;
};
