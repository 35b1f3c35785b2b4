#include "export/psd/PsdAlbumExporter.h"
#include "export/pages/PagePhotos.h"

#include "album/canvas/AlbumCanvas.h"
#include "album/export/AlbumValidator.h"
#include "album/model/Album.h"
#include "core/extensions/TextExtensions.h"
#include "core/files/ReplacingFile.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "export/album/AlbumFileNames.h"
#include "export/psd/PSDExportOptions.h"
#include "export/run/ExportFailures.h"
#include "model/project/Image.h"
#include "model/project/MissingFiles.h"
#include "platform/Dialogs.h"
#include "platform/Launcher.h"
#include "ui/assets/ShippedFiles.h"

#include <fstream>
#include <iterator>

namespace {

// The off-screen canvas that describes the pages; let go of on every way out. It describes copies
// of the pages' items of its own, so it leaves the zones' layouts and pictures to the views
// showing them.
class DescribingCanvas {
public:
    DescribingCanvas() { mCanvas->SetRole(OrvixCanvas::PageRole::ShowsOnly); }
    ~DescribingCanvas() { mCanvas->Close(); }
    DescribingCanvas(const DescribingCanvas&) = delete;
    DescribingCanvas& operator=(const DescribingCanvas&) = delete;
    AlbumCanvas& operator*() const { return *mCanvas; }
    AlbumCanvas* operator->() const { return mCanvas.get(); }

private:
    std::shared_ptr<AlbumCanvas> mCanvas = std::make_shared<AlbumCanvas>();
};

} // namespace

PsdAlbumExporter::PsdAlbumExporter(std::shared_ptr<::Album> album, std::shared_ptr<PSDExportOptions> options,
                                   RunningWork& work, ScriptOpener opener)
    : mAlbum(std::move(album)), mOptions(std::move(options)), mWork(work),
      mOpenScript(opener ? std::move(opener) : ScriptOpener(&platform::OpenWithDesktopHandler)) {
    if (!mAlbum || !mOptions)
        throw FException("The Photoshop export needs its album and its options");
}

bool PsdAlbumExporter::VerifyExportConditions() {
    // The validator's page and image checks, with their messages, on all of the album.
    AlbumValidator validator(mAlbum);
    if (validator.Validate(AlbumValidator::kAllPages))
        return true;
    platform::Dialogs().ShowMessage(validator.Error());
    return false;
}

PsdExportManifest PsdAlbumExporter::CreateManifest() {
    const auto& folder = mOptions->ExportFolder();
    if (!folder)
        throw FException("The Photoshop export has no export folder");
    PsdExportManifest manifest(*mOptions, mAlbum->Name, *folder);
    for (const auto& page : mAlbum->Pages) {
        mHasCover = mHasCover || page->PageType() == AlbumPage::kTypeCover;
        mHasSinglePages = mHasSinglePages || page->PageType() == AlbumPage::kTypeSingle;
    }
    const AlbumFileNames names{mHasCover, mHasSinglePages};
    const DescribingCanvas canvas;
    for (const auto& page : mOptions->Pages) {
        canvas->SetPage(page);
        auto spread = canvas->GetPageDescriptor(*mOptions);
        if (!spread) {
            AppLog::Error(this, "Page " + std::to_string(page->PageIndex()) +
                                    " gave no description and is left out of the Photoshop export");
            continue;
        }
        spread->Name = names.PageFileName(*page);
        spread->DPI = mOptions->DPI;
        manifest.Spreads.push_back(std::move(*spread));
    }
    return manifest;
}

ExportRun::Plan PsdAlbumExporter::PlanFiles(const std::string& psdFolderName,
                                            const std::vector<std::shared_ptr<CanvasContent>>& pages,
                                            const AlbumFileNames& names) {
    ExportRun::Plan plan{{PsdExportManifest::kManifestFileName, {}}, {kScriptFileName, {}}};
    for (const auto& page : pages) {
        if (!page)
            continue;
        // The script saves each spread under its print file's name with the extension ".psd", at
        // the page's own pixels.
        const auto base = std::filesystem::path(names.PageFileName(*page)).replace_extension(".psd");
        plan.push_back({.Name = psdFolderName + "/" + base.string(),
                        .Photos = PagePhotos::PhotosOn(page, 1.0),
                        .MadeElsewhere = true,
                        .Blank = PagePhotos::Blank(*page)});
    }
    return plan;
}

ExportRun::Plan PsdAlbumExporter::PlanFiles() {
    AlbumValidator validator(mAlbum);
    return PlanFiles(mOptions->PSDFilesFolderName, mOptions->Pages,
                     {validator.HasCover(), validator.HasSinglePages()});
}

ExportRun::Outcome PsdAlbumExporter::Start() {
    if (mWrite)
        mWrite->Abandon();
    mWrite.reset();
    mScriptTried = false;
    // A photograph gone since the question stops the export here, a folder that cannot take the
    // files in the run: either before anything is written.
    if (auto refused = Refusal(); !refused.empty()) {
        AppLog::Error(this, "The Photoshop export did not start: " + refused);
        ExportRun::Outcome outcome;
        outcome.Status = ExportRun::Result::FolderRefused;
        outcome.Folder = mOptions->ExportFolder();
        outcome.Reason = std::move(refused);
        TellEnd(outcome);
        return outcome;
    }
    // The options step asked both questions about this folder.
    return ExportRun::Run(*this, {mOptions->ExportFolder(), true, true}, mWork);
}

void PsdAlbumExporter::BeginWrite(const platform::FolderItem&, const ExportRun::Plan&,
                                  const std::shared_ptr<ExportRun::Write>& write) {
    mWrite = write;
    PrepareExport();
}

void PsdAlbumExporter::TellEnd(const ExportRun::Outcome& outcome) {
    if (outcome.Status != ExportRun::Result::Incomplete) {
        ExportRun::Module::TellEnd(outcome);
        return;
    }
    // A manifest that could not be written is the confirmation step's to tell, which goes back
    // to the options.
    if (!mScriptTried)
        return;
    // A script that could not be written (a full disk, a folder locked since) says why, beside
    // the message every failure here shows.
    std::string reason = outcome.Reason;
    for (const auto& problem : outcome.Problems)
        if (!problem.Written())
            reason = problem.Error;
    platform::Dialogs().ShowMessage(kUnableToLaunchScript, reason);
}

std::string PsdAlbumExporter::Refusal() {
    const auto& folder = mOptions->ExportFolder();
    if (!folder)
        throw FException("The Photoshop export has no export folder");
    const auto plan = PlanFiles();
    // The manifest names each photograph's file for Photoshop to place: one gone since the
    // question would leave its layer empty.
    std::vector<std::string> paths;
    for (const auto& file : plan)
        for (const auto& photo : file.Photos)
            if (photo.Photo)
                paths.push_back(photo.Photo->FolderPath());
    if (const auto missing = MissingFiles::MissingOf(paths); !missing.empty())
        return Extensions::ReplaceFirst(
            ExportRun::kWriterFailed, "{0}",
            Extensions::ReplaceFirst(ExportRun::kPhotoUnreadable, "{0}", missing.front()));
    // What is there now, so that an export left before its end leaves the folder as it found it.
    Found found;
    found.folder = folder->NativePath();
    for (auto made : {found.folder, found.folder / mOptions->PSDFilesFolderName}) {
        std::error_code ignored;
        if (!std::filesystem::exists(made, ignored))
            found.madeFolders.push_back(std::move(made));
    }
    if (std::ifstream earlier(found.folder / PsdExportManifest::kManifestFileName, std::ios::binary); earlier)
        found.manifest = std::string(std::istreambuf_iterator<char>(earlier), {});
    mFound = std::move(found);
    return {};
}

void PsdAlbumExporter::Leave() {
    // The manifest is reported with the script, at Execute: nothing was delivered yet.
    if (mWrite)
        mWrite->Leave({});
}

void PsdAlbumExporter::UndoPreparation() {
    if (!mFound) {
        if (mWrite)
            mWrite->Abandon();
        return;
    }
    const Found found = std::move(*mFound);
    mFound.reset();
    const auto manifest = found.folder / PsdExportManifest::kManifestFileName;
    std::error_code error;
    if (found.manifestWritten) {
        try {
            if (found.manifest)
                ReplacingFile::WriteWhole(manifest, *found.manifest);
            else
                std::filesystem::remove(manifest, error);
        } catch (const std::exception& failure) {
            // Called as the wizard closes: the disk that took the new manifest refuses the old one.
            AppLog::Error(this, std::string("The earlier Photoshop manifest could not be put back: ") +
                                    failure.what());
        }
    }
    for (auto made = found.madeFolders.rbegin(); made != found.madeFolders.rend(); ++made)
        if (std::filesystem::is_empty(*made, error))
            std::filesystem::remove(*made, error);
    // The folder is as it was found: nothing is left for the next start to tell.
    if (mWrite)
        mWrite->Withdraw();
}

void PsdAlbumExporter::PrepareExport() {
    auto manifest = CreateManifest();
    // The first export of a new account goes to its Pictures folder, which may not be made yet.
    auto folder = manifest.ScriptDataFolder;
    if (!folder.Exists() && !folder.CreateAsFolder())
        throw FException("Cannot make the export folder " + folder.NativePath().string());
    manifest.WriteManifest();
    if (mFound)
        mFound->manifestWritten = true;
    // What waits now is the photographer's press on "Create PSDs", which is no work: a quit does
    // not wait for it, and the wizard's end takes the preparation back.
    if (mWrite)
        mWrite->Written();
}

bool PsdAlbumExporter::Execute() {
    const auto& folder = mOptions->ExportFolder();
    if (!folder || !mWrite || mWrite->Ended()) {
        AppLog::Error(this, "The Photoshop script was not started: the export was not prepared");
        platform::Dialogs().ShowMessage(kUnableToLaunchScript);
        return false;
    }
    mScriptTried = true;
    ExportRun::WriteReport report;
    report.Files.push_back({PsdExportManifest::kManifestFileName, {}, {}});
    try {
        const auto& text = AssetLibrary::AlbumImportBinScript();
        if (text.empty())
            throw FException(std::string("The program's ") + kScriptFileName + " could not be read");
        const auto script = folder->NativePath() / kScriptFileName;
        ReplacingFile::WriteWhole(script, text);
        if (const int code = mOpenScript(script.string()); code != 0) {
            // The desktop's code says nothing to the photographer: the log keeps it.
            AppLog::Error(this,
                          "The desktop answered " + std::to_string(code) + " to opening " + script.string());
            throw FException(
                Extensions::ReplaceFirst(Extensions::ReplaceFirst(kScriptNotOpened, "{0}", kScriptFileName),
                                         "{1}", folder->NativePathText()));
        }
        // Delivered: nothing of it is taken back any more.
        mFound.reset();
        report.Files.push_back({kScriptFileName, {}, {}});
        mWrite->End(report);
        return true;
    } catch (const std::exception& error) {
        AppLog::Error(this, std::string("The Photoshop script was not started: ") + error.what());
        report.Files.push_back({kScriptFileName, ExportFailures::ReasonOrError(*folder, error.what()), {}});
        mWrite->End(report);
        return false;
    }
}
