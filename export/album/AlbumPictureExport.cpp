#include "export/album/AlbumPictureExport.h"
#include "export/pages/PagePhotos.h"

#include "album/model/AlbumPage.h"
#include "canvas/design/FramesAtPrintSize.h"
#include "core/extensions/TextExtensions.h"
#include "core/types/FException.h"
#include "export/album/AlbumExportWindow.h"
#include "export/album/AlbumFileNames.h"
#include "imaging/helpers/JpgExporter.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/page/PlacedFrame.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"

namespace {

using ExportRun::PlannedPhoto;

// The photographs of a spread written as two pages, each with the page (or both) its zone lies
// on: photographs in rows and columns keep to their page, and only a frame of its own spans the
// fold.
std::pair<std::vector<PlannedPhoto>, std::vector<PlannedPhoto>>
PhotosOnHalves(const std::shared_ptr<CanvasContent>& page, double scale) {
    std::pair<std::vector<PlannedPhoto>, std::vector<PlannedPhoto>> halves;
    const double fold = page->GetWidth() / 2.0;
    FramesAtPrintSize::ForEach(page, [&](const PlacedZone& zone, const PlacedFrame& frame) {
        const auto image = frame.Frame()->GetImage();
        if (!image || image->IsPattern())
            return;
        const double printed = frame.Frame()->Scale() * scale;
        const PlannedPhoto photo{
            image, ImageFrame::Enlargement(*image, frame.Width() * printed, frame.Height() * printed)};
        if (zone.Left() < fold)
            halves.first.push_back(photo);
        if (zone.Left() + zone.Width() > fold)
            halves.second.push_back(photo);
    });
    return halves;
}

} // namespace

AlbumPictureExport::AlbumPictureExport(PageExportRun run, PageWriter writer, FolderChooser chooser,
                                       ExportRun::StartPanel startedFrom, std::string completeMessage)
    : mRun(std::move(run)), mWriter(std::move(writer)), mChooser(std::move(chooser)),
      mStartedFrom(std::move(startedFrom)), mCompleteMessage(std::move(completeMessage)) {
    if (!mRun.Projects || !mRun.Exporter)
        throw FException("The album's picture export has no project or no picture writer");
}

AlbumPictureExport::PlannedPages AlbumPictureExport::PlanPages(const PageExportRun& run) {
    const AlbumFileNames names{run.HasCover, run.HasSingle};
    // Pixels written per print pixel of the page.
    const auto writtenScale = [&run](const CanvasContent& page) {
        if (run.FixedHeight > 0)
            return page.GetHeight() > 0 ? static_cast<double>(run.FixedHeight) / page.GetHeight() : 0.0;
        if (run.FixedWidth > 0)
            return page.GetWidth() > 0 ? static_cast<double>(run.FixedWidth) / page.GetWidth() : 0.0;
        return 1.0;
    };
    PlannedPages planned;
    planned.PageFiles.assign(run.Pages.size(), {});
    const auto add = [&planned](std::string name, std::vector<PlannedPhoto> photos, bool blank = false) {
        planned.Files.push_back({.Name = std::move(name), .Photos = std::move(photos), .Blank = blank});
        return planned.Files.size() - 1;
    };
    // The proofer writes its grey cover (for an album without one) and back cover first.
    if (run.ProoferAdjustments && (run.FixedWidth > 0 || run.FixedHeight > 0)) {
        if (!run.HasCover)
            planned.StandIns.push_back(add(AlbumExportTimer::kCoverFileName, {}));
        planned.StandIns.push_back(add(AlbumExportTimer::kBackCoverFileName, {}));
    }
    for (std::size_t i = 0; i < run.Pages.size(); ++i) {
        const auto& page = run.Pages[i];
        if (!page)
            continue;
        const double scale = writtenScale(*page);
        if (run.SplitSpreads && page->PageType() == AlbumPage::kTypeSpread) {
            auto [left, right] = PhotosOnHalves(page, scale);
            const auto [leftName, rightName] = names.SplitFileNames(*page);
            planned.PageFiles[i].push_back(add(leftName, std::move(left), PagePhotos::Blank(*page, 0, 0.5)));
            planned.PageFiles[i].push_back(
                add(rightName, std::move(right), PagePhotos::Blank(*page, 0.5, 1)));
        } else {
            planned.PageFiles[i].push_back(
                add(names.PageFileName(*page), PagePhotos::PhotosOn(page, scale), PagePhotos::Blank(*page)));
        }
    }
    return planned;
}

ExportRun::Plan AlbumPictureExport::PlanFiles() {
    mPlanned = PlanPages(mRun);
    return mPlanned.Files;
}

std::optional<platform::FolderItem> AlbumPictureExport::ChooseAnotherFolder() {
    return mChooser ? mChooser() : std::nullopt;
}

std::string AlbumPictureExport::EnlargedHeading() const {
    if (mRun.FixedHeight > 0)
        return Extensions::ReplaceFirst(kEnlargedAtHeightTxt, "{0}", std::to_string(mRun.FixedHeight));
    if (mRun.FixedWidth > 0)
        return Extensions::ReplaceFirst(kEnlargedAtWidthTxt, "{0}", std::to_string(mRun.FixedWidth));
    return kEnlargedPhotosTxt;
}

std::string AlbumPictureExport::EnlargedHint() const {
    return mRun.FixedHeight > 0 || mRun.FixedWidth > 0 ? kEnlargedOnScreenHint : kEnlargedPhotosHint;
}

ExportRun::WriteReport AlbumPictureExport::WriteFiles(const platform::FolderItem& folder,
                                                      const ExportRun::Plan& plan) {
    mWritten = mRun;
    mWritten->Folder = folder;
    mWritten->Write = Writing();
    const auto pages = mWriter ? mWriter(*mWritten) : WriteInExportWindow(*mWritten);

    // The writer reports pages; the run judges files.
    ExportRun::WriteReport files;
    files.Stopped = pages.Stopped;
    const auto nameOf = [&plan](std::size_t index) {
        return index < plan.size() ? plan[index].Name : std::string();
    };
    if (!pages.Files.empty())
        for (const auto index : mPlanned.StandIns) {
            const auto file = ExportRun::FileIn(folder, nameOf(index));
            files.Files.push_back(
                {nameOf(index), file && file->Exists() ? std::string() : ExportTimer::kSaveFailed, {}});
        }
    for (std::size_t i = 0; i < pages.Files.size() && i < mPlanned.PageFiles.size(); ++i)
        for (const auto index : mPlanned.PageFiles[i])
            files.Files.push_back({nameOf(index), pages.Files[i].Error, pages.Files[i].UnreadPhotos});
    return files;
}

ExportRun::WriteReport AlbumPictureExport::WriteInExportWindow(const PageExportRun& run) {
    if (!run.Projects || !run.Folder)
        throw FException("The page export has no project or no folder");
    if (!run.Write)
        throw FException("The page export is not in the record of running work");
    AlbumExportWindow window(*run.Projects, *run.Write, run.Exporter, *run.Folder, run.Pages, run.HasCover,
                             run.HasSingle, run.ExportFileNames);
    window.SetSplitSpreads(run.SplitSpreads);
    window.SetFixedWidth(run.FixedWidth);
    window.SetFixedHeight(run.FixedHeight);
    window.SetProoferAdjustments(run.ProoferAdjustments);
    window.SetEndsQuietly(true);
    window.TimerWorker().SetFolderOpener(run.OpenFolder);
    window.ShowModal();
    window.Close();
    return window.TimerWorker().Report();
}
