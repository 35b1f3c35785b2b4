#pragma once
// One picture export of an album (print, web, splits or proofer) as a module of the export run
// (ExportRun): the files its pages make, named as the album numbers its pages ("Cover.jpg",
// "001.jpg", "002-003.jpg", the proofer's grey "BackCover.jpg"), each with the photographs it
// shows at the size it is written; and the write itself, behind the page export's progress window.
//
// The names are the album's own, which labs rely on: a second album exported into the same folder
// takes the same names for its own pages, and the run's replace question asks before any of them
// is written. The export is made by the album's export panel (ABExporterPanel) for one run and
// dropped after it. Main thread only.
#include "export/run/ExportRun.h"
#include "export/run/PanelExportStart.h"
#include "platform/FolderItem.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CanvasContent;
class JpgExporter;
class ProjectManager;

// What one picture export hands to the page export run.
struct PageExportRun {
    // The project whose pages are exported; the panel's own.
    ProjectManager* Projects = nullptr;
    std::shared_ptr<JpgExporter> Exporter;
    std::optional<platform::FolderItem> Folder;
    std::vector<std::shared_ptr<CanvasContent>> Pages;
    bool HasCover = false;
    bool HasSingle = false;
    bool ExportFileNames = false;
    bool SplitSpreads = false;
    int FixedWidth = -1;
    int FixedHeight = -1;
    bool ProoferAdjustments = false;
    // Opens the export folder once the pages are written; empty: the desktop's file browser.
    std::function<void(const platform::FolderItem& folder)> OpenFolder;
    // The export run's write the pages are, while they are written.
    std::shared_ptr<ExportRun::Write> Write;
};

class AlbumPictureExport final : public ExportRun::Module {
public:
    // Asked before a print export that would enlarge photographs beyond what prints sharp.
    inline static constexpr const char* kEnlargedPhotosTxt =
        "Some photographs will be enlarged beyond what they print sharp at this album's size:";
    inline static constexpr const char* kEnlargedPhotosHint =
        "Their frames show the warning badge in the designer. Choose larger photographs or smaller "
        "frames for a sharp print, or export as it is.";
    // Asked before a web or proofer export, whose pages are written smaller than they print:
    // "{0}" the pixels every page is written high (or wide).
    inline static constexpr const char* kEnlargedAtHeightTxt =
        "Some photographs are too small for pages {0} px high and will be enlarged:";
    inline static constexpr const char* kEnlargedAtWidthTxt =
        "Some photographs are too small for pages {0} px wide and will be enlarged:";
    inline static constexpr const char* kEnlargedOnScreenHint =
        "An enlarged photograph looks soft. Choose larger photographs or smaller frames, or export as "
        "it is.";

    // Writes the pages of the run into its folder: the report of every page it came to, one per
    // page in the run's order (its Name the page's file name or names), and whether the
    // photographer stopped it.
    using PageWriter = std::function<ExportRun::WriteReport(const PageExportRun& run)>;
    using FolderChooser = std::function<std::optional<platform::FolderItem>()>;

    // `run` without its folder, which the run gives at the write; `startedFrom` the album's export
    // panel, which the run closes and whose project it saves before the first file; and
    // `completeMessage` what the end says when every file was written whole.
    AlbumPictureExport(PageExportRun run, PageWriter writer, FolderChooser chooser,
                       ExportRun::StartPanel startedFrom, std::string completeMessage);

    ExportRun::Plan PlanFiles() override;
    std::optional<platform::FolderItem> ChooseAnotherFolder() override;
    std::optional<ExportRun::StartPanel> StartedFrom() const override { return mStartedFrom; }
    ExportRun::WriteReport WriteFiles(const platform::FolderItem& folder,
                                      const ExportRun::Plan& plan) override;
    std::string EnlargedHeading() const override;
    std::string EnlargedHint() const override;
    std::string CompleteMessage() const override { return mCompleteMessage; }

    // The run as its writer received it (its folder set); nothing before the write.
    const std::optional<PageExportRun>& Written() const { return mWritten; }

    // The pages written behind the progress window, shown modally.
    static ExportRun::WriteReport WriteInExportWindow(const PageExportRun& run);

    // The files `run` writes, in writing order, each with the photographs it shows at the size it
    // is written; with the plan's positions of each page's files (in the run's page order) and of
    // the proofer's grey stand-ins. The album's order plans its print files so too.
    struct PlannedPages {
        ExportRun::Plan Files;
        std::vector<std::vector<std::size_t>> PageFiles;
        std::vector<std::size_t> StandIns;
    };
    static PlannedPages PlanPages(const PageExportRun& run);

private:
    PageExportRun mRun;
    PageWriter mWriter;
    FolderChooser mChooser;
    ExportRun::StartPanel mStartedFrom;
    std::string mCompleteMessage;
    PlannedPages mPlanned;
    std::optional<PageExportRun> mWritten;
};
