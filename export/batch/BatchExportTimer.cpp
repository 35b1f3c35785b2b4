#include "export/batch/BatchExportTimer.h"
#include "export/pages/PagePhotos.h"

#include "brander/canvas/BranderCanvas.h"
#include "brander/model/BranderPage.h"
#include "canvas/design/RenderingCopy.h"
#include "core/drawing/RenderSettings.h"
#include "core/files/ReplacingFile.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/JpgExporter.h"
#include "imaging/helpers/LargePictureObject.h"
#include "imaging/helpers/PictureScaling.h"
#include "imaging/helpers/PngExporter.h"
#include "model/project/Image.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectManager.h"
#include "persistence/settings/BatchExportSize.h"
#include "persistence/settings/BranderRecords.h"
#include "platform/Picture.h"
#include "platform/Thread.h"

#include <algorithm>
#include <chrono>
#include <map>

BatchExportTimer::BatchExportTimer(ProjectManager& session, std::vector<std::shared_ptr<CanvasContent>> pages,
                                   std::vector<platform::FolderItem> extraImages, ImageImporter importer)
    : ExportTimer(session), mExtraImages(std::move(extraImages)), mImporter(std::move(importer)) {
    SetExportPages(std::move(pages));
    ChooseDefaultLooks();
}

void BatchExportTimer::ChooseDefaultLooks() {
    std::map<std::string, int> landscapeCounts;
    std::map<std::string, int> otherCounts;
    int landscapeBest = 0;
    int otherBest = 0;
    for (const auto& page : ExportPages()) {
        if (!page || page->LookId().IsEmpty())
            continue;
        const bool landscape = page->GetHeight() < page->GetWidth();
        auto& counts = landscape ? landscapeCounts : otherCounts;
        auto& best = landscape ? landscapeBest : otherBest;
        const int count = ++counts[page->LookId().GuidString()];
        // Strictly more: the look that reaches the highest count first keeps the place.
        if (count > best) {
            best = count;
            (landscape ? mDefaultHLook : mDefaultVLook) = page->Look();
        }
    }
    if (!mDefaultHLook)
        mDefaultHLook = mDefaultVLook;
    if (!mDefaultVLook)
        mDefaultVLook = mDefaultHLook;
}

int BatchExportTimer::WorkItemCount() const {
    return static_cast<int>((ExportPages().size() + mExtraImages.size()) * mExportSizes.size());
}

std::string BatchExportTimer::BaseName(const std::string& fileName) {
    const auto dot = fileName.rfind('.');
    const std::string extension = dot == std::string::npos ? fileName : fileName.substr(dot + 1);
    const std::string removed = "." + extension;
    std::string base = fileName;
    for (auto at = base.find(removed); at != std::string::npos; at = base.find(removed))
        base.erase(at, removed.size());
    return base.empty() ? fileName : base;
}

std::shared_ptr<CanvasContent> BatchExportTimer::GetPage(int item) const {
    if (mExportSizes.empty() || item < 0)
        return nullptr;
    const auto source = static_cast<std::size_t>(item) / mExportSizes.size();
    if (source < ExportPages().size())
        return ExportPages()[source];
    const auto extra = source - ExportPages().size();
    if (extra >= mExtraImages.size() || !mImporter)
        return nullptr;
    const auto image = mImporter(mExtraImages[extra]);
    if (!image)
        return nullptr;
    const auto brander = Projects().CurrentBrander();
    auto page = std::make_shared<BranderPage>(Projects().Storage().Records,
                                              brander ? brander->Id() : Guid(true), image);
    const auto& look = page->GetHeight() < page->GetWidth() ? mDefaultHLook : mDefaultVLook;
    if (look)
        page->SetLook(look);
    return page;
}

BatchExportTimer::~BatchExportTimer() = default;

void BatchExportTimer::Cancel() {
    ExportTimer::Cancel();
    if (mWrites)
        mWrites->Stop();
}

void BatchExportTimer::RunLogic() {
    if (mExportSizes.empty()) {
        // Nothing to write in: the export ends at once.
        Finished();
        return;
    }
    if (!ExportFolder())
        throw FException("The export has no folder");
    if (Plan().empty())
        SetPlan(ExportRun::UniqueNames(PlanFiles(ExportPages(), mExtraImages, mExportSizes)));
    if (!mWrites)
        mWrites = std::make_unique<FilesWrittenAhead>(platform::UsableCores());
    const int item = Iteration();
    StartItemsAhead();
    auto written = mWrites->Take(item, std::chrono::milliseconds(kWaitForItem));
    if (!written) {
        // Still being written: the next tick asks again.
        Arm();
        return;
    }
    // The item taken leaves room for the next ones, whose preview this report carries.
    StartItemsAhead();
    if (static_cast<std::size_t>(item) % mExportSizes.size() == 0)
        mSourcePreview = written->Preview;
    auto data = Place(item, *written);
    try {
        data.Image = NextPreview(item, mSourcePreview);
    } catch (const std::exception& error) {
        // The item is written: a preview that cannot be drawn does not make it fail.
        AppLog::Error(this, std::string("The export preview could not be drawn: ") + error.what());
    }
    UpdateUI(data);
    Advance();
}

void BatchExportTimer::StartItemsAhead() {
    for (; mNextStart < WorkItemCount(); ++mNextStart) {
        // An item's render holds about its picture and the photograph decoded for it: at most
        // four pixels of four bytes for each of the three bytes of the page's pixels.
        const auto source = static_cast<std::size_t>(mNextStart) / mExportSizes.size();
        const auto& size = mExportSizes[static_cast<std::size_t>(mNextStart) % mExportSizes.size()];
        const auto& page = source < ExportPages().size() ? ExportPages()[source] : nullptr;
        double width = page ? page->GetWidth() : size->MaxSize;
        double height = page ? page->GetHeight() : size->MaxSize;
        if (size->MaxSize >= 1 && width > 0 && height > 0) {
            const double scale = size->MaxSize / std::max(width, height);
            width *= scale;
            height *= scale;
        }
        const auto bytes = static_cast<std::size_t>(std::max(1.0, width) * std::max(1.0, height) * 19);
        if (!mWrites->Room(bytes))
            return;
        try {
            StartItem(mNextStart, bytes);
        } catch (const std::exception& error) {
            mWrites->Known(mNextStart, {nullptr, error.what(), false, nullptr});
        }
    }
}

void BatchExportTimer::StartItem(int item, std::size_t bytes) {
    const auto page = GetPage(item);
    if (!page) {
        mWrites->Known(item, {nullptr, kNilPage, false, nullptr});
        return;
    }
    const auto& size = *mExportSizes[static_cast<std::size_t>(item) % mExportSizes.size()];
    const std::string extension = Extension(size);
    if (extension.empty()) {
        mWrites->Known(item, {nullptr, kUnknownFormat + size.Format, false, nullptr});
        return;
    }
    const auto* planned = PlannedFile(item);
    const std::string name = planned ? planned->Name : std::string();
    const auto file = ExportRun::FileIn(*ExportFolder(), name);
    if (!file) {
        mWrites->Known(item, {nullptr, kBadFileName + name, true, nullptr});
        return;
    }
    // The worker is handed values: a copy of the page and of its look, which the render lays out
    // and caches on, and what the file embeds of the photograph.
    struct Job {
        RenderingCopy copy;
        std::shared_ptr<BranderLook> look;
        int maxSize;
        int quality;
        int dpi;
        bool jpeg;
        // Only a source's first size shows its preview (NextPreview).
        bool preview;
        platform::FolderItem file;
        std::string exif;
        std::string xmp;
    };
    auto job = std::make_shared<Job>(Job{CopyForRendering(*page),
                                         nullptr,
                                         size.MaxSize,
                                         size.Quality,
                                         size.DPI,
                                         extension == ".jpg",
                                         static_cast<std::size_t>(item) % mExportSizes.size() == 0,
                                         *file,
                                         {},
                                         {}});
    if (!job->copy.Page)
        throw FException(kNoPicture);
    if (const auto look = page->Look())
        job->look = look->DeepCopy();
    if (auto* branded = dynamic_cast<BranderPage*>(&*page))
        if (const auto image = branded->Img()) {
            job->exif = image->GetExifData();
            job->xmp = image->GetXMPData();
        }
    if (auto* branded = dynamic_cast<BranderPage*>(job->copy.Page.get()))
        branded->Img();
    mWrites->Start(item, bytes, [job]() -> FilesWrittenAhead::Written {
        const RenderSettings::ThreadExportProfileScope profile(SRGBProfile());
        auto canvas = std::make_shared<BranderCanvas>();
        canvas->SetRole(OrvixCanvas::PageRole::ShowsOnly);
        canvas->SetLook(job->look);
        canvas->SetPage(job->copy.Page);
        canvas->ScaleToOriginal();
        canvas->SetExportMode(true);
        std::vector<std::string> unreadable;
        const auto picture = RenderForFile(
            [&]() -> std::shared_ptr<ImageHelper::LargePictureObject> {
                if (job->maxSize < 1)
                    return canvas->GetFullResolutionExport();
                const RenderSettings::ThreadFullResolutionScope fullResolution;
                return canvas->Height() < canvas->Width() ? canvas->RenderToImage(job->maxSize, -1)
                                                          : canvas->RenderToImage(-1, job->maxSize);
            },
            unreadable);
        if (!unreadable.empty())
            return {nullptr, UnreadableError(unreadable), true, nullptr};
        if (!picture)
            return {nullptr, kNoPicture, true, nullptr};
        FilesWrittenAhead::Written written;
        if (job->jpeg) {
            JpgExporter jpeg;
            jpeg.ColorProfile = SRGBProfile();
            jpeg.Quality = job->quality;
            jpeg.ExifData = job->exif;
            jpeg.XMPData = job->xmp;
            written.File = jpeg.WriteUnplaced(job->file, picture, job->dpi);
        } else {
            PngExporter png;
            png.ColorProfile = SRGBProfile();
            written.File = png.WriteUnplaced(job->file, picture, job->dpi);
        }
        if (!job->preview)
            return written;
        // Only a page more than 5:3 wide is fitted by its width.
        const bool wide = picture->Height() * 5.0 / 3.0 < picture->Width();
        const auto small = wide ? ImageHelper::ScaleLargePictureToWidth(*picture, kPreviewWidth)
                                : ImageHelper::ScaleLargePictureToHeight(*picture, kPreviewHeight);
        if (small)
            written.Preview = ImageHelper::MakeThumbnailAtSize(small->GetHostPicture(), kPreviewWidth,
                                                               kPreviewHeight, false);
        return written;
    });
}

ExportProgressData BatchExportTimer::Place(int item, FilesWrittenAhead::Written& written) {
    ExportProgressData data;
    const auto* planned = PlannedFile(item);
    const std::string name = planned ? planned->Name : std::string();
    if (!written.File) {
        if (written.NamesFile)
            data.FileName = name;
        data.Error = written.Error.empty() ? std::string(kNoPicture) : written.Error;
        return data;
    }
    const auto target = ExportRun::FileIn(*ExportFolder(), name);
    data.FileName = target ? target->Name() : name;
    try {
        written.File->Commit();
        if (!target || !target->Exists())
            data.Error = kSaveFailed;
    } catch (const std::exception& failure) {
        data.Error = failure.what();
    }
    return data;
}

std::shared_ptr<platform::Picture>
BatchExportTimer::NextPreview(int item, const std::shared_ptr<platform::Picture>& own) {
    const int next = item + 1;
    if (next >= WorkItemCount())
        return nullptr;
    // The next size of the same source shows the same page.
    if (static_cast<std::size_t>(next) % mExportSizes.size() != 0)
        return own;
    // The next source is being written: its preview comes with it, in about the time it takes.
    return mWrites->PreviewOf(next, std::chrono::seconds(1));
}

std::string BatchExportTimer::Extension(const BatchExportSize& size) {
    if (size.Format == BatchExportSize::kJpegFormat)
        return ".jpg";
    if (size.Format == BatchExportSize::kPngFormat)
        return ".png";
    return {};
}

std::string BatchExportTimer::SourceBaseName(CanvasContent& page, int source) {
    if (auto* branded = dynamic_cast<BranderPage*>(&page))
        if (const auto image = branded->Img())
            return BaseName(image->FileName());
    // A page without a photograph of its own is named by its place in the batch.
    return "Page " + std::to_string(source + 1);
}

ExportRun::Plan BatchExportTimer::PlanFiles(const std::vector<std::shared_ptr<CanvasContent>>& pages,
                                            const std::vector<platform::FolderItem>& extraImages,
                                            const std::vector<std::shared_ptr<BatchExportSize>>& sizes) {
    ExportRun::Plan plan;
    const auto inEverySize = [&](const std::string& base, const std::shared_ptr<CanvasContent>& page) {
        for (const auto& size : sizes) {
            const std::string extension = size ? Extension(*size) : std::string();
            ExportRun::PlannedFile file;
            if (!extension.empty())
                file.Name = size->SubDirName() + "/" + base + extension;
            if (page && size) {
                // Each page is written with its longer side at the size.
                const int side = std::max(page->GetWidth(), page->GetHeight());
                const double scale = size->MaxSize < 1 ? 1.0 : side > 0 ? double(size->MaxSize) / side : 0.0;
                file.Photos =
                    PagePhotos::PhotosOn(page, scale, [] { return std::make_shared<BranderCanvas>(); });
            }
            plan.push_back(std::move(file));
        }
    };
    for (std::size_t source = 0; source < pages.size(); ++source)
        if (pages[source])
            inEverySize(SourceBaseName(*pages[source], static_cast<int>(source)), pages[source]);
        else
            inEverySize({}, nullptr);
    for (const auto& extra : extraImages)
        inEverySize(BaseName(extra.Name()), nullptr);
    return plan;
}
