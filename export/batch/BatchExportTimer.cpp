#include "export/batch/BatchExportTimer.h"
#include "export/pages/PagePhotos.h"

#include "brander/canvas/BranderCanvas.h"
#include "brander/model/BranderPage.h"
#include "core/drawing/RenderSettings.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "export/run/ExportProfileScope.h"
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

#include <algorithm>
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
    const int item = Iteration();
    const auto page = mNextPageItem == item ? mNextPage : GetPage(item);
    ExportProgressData data;
    if (page) {
        const auto& size = mExportSizes[static_cast<std::size_t>(item) % mExportSizes.size()];
        WriteItem(*page, *size, data);
    } else {
        data.Error = kNilPage;
    }
    mNextPageItem = item + 1;
    mNextPage = item + 1 < WorkItemCount() ? GetPage(item + 1) : nullptr;
    try {
        data.Image = PreviewOf(mNextPage);
    } catch (const std::exception& error) {
        // The item is written: a preview that cannot be drawn does not make it fail.
        AppLog::Error(this, std::string("The export preview could not be drawn: ") + error.what());
    }
    UpdateUI(data);
    Advance();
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

void BatchExportTimer::WriteItem(CanvasContent& page, const BatchExportSize& size, ExportProgressData& data) {
    const std::string extension = Extension(size);
    if (extension.empty()) {
        data.Error = kUnknownFormat + size.Format;
        return;
    }
    std::string exif;
    std::string xmp;
    if (auto* branded = dynamic_cast<BranderPage*>(&page)) {
        if (const auto image = branded->Img()) {
            exif = image->GetExifData();
            xmp = image->GetXMPData();
        }
    }
    const auto* planned = PlannedFile(Iteration());
    const std::string name = planned ? planned->Name : std::string();
    data.FileName = name;
    const std::string& profile = SRGBProfile();

    ExportProfileScope profileScope(Projects(), profile);
    auto canvas = std::make_shared<BranderCanvas>();
    canvas->SetRole(OrvixCanvas::PageRole::ShowsOnly);
    canvas->SetPage(page.shared_from_this());
    canvas->ScaleToOriginal();
    canvas->SetExportMode(true);
    std::vector<std::string> unreadable;
    const auto picture = RenderForFile(
        [&]() -> std::shared_ptr<ImageHelper::LargePictureObject> {
            if (size.MaxSize < 1)
                return canvas->GetFullResolutionExport();
            RenderSettings::FullResolutionScope fullResolution;
            return canvas->Height() < canvas->Width() ? canvas->RenderToImage(size.MaxSize, -1)
                                                      : canvas->RenderToImage(-1, size.MaxSize);
        },
        unreadable);
    if (!unreadable.empty()) {
        data.Error = UnreadableError(unreadable);
        return;
    }
    if (!picture) {
        data.Error = kNoPicture;
        return;
    }
    const auto file = ExportRun::FileIn(*ExportFolder(), name);
    if (!file) {
        data.Error = kBadFileName + name;
        return;
    }
    data.FileName = file->Name();
    std::shared_ptr<IExporter> writer;
    if (extension == ".jpg") {
        auto jpeg = std::make_shared<JpgExporter>();
        jpeg->ColorProfile = profile;
        jpeg->Quality = size.Quality;
        jpeg->ExifData = exif;
        jpeg->XMPData = xmp;
        writer = jpeg;
    } else {
        auto png = std::make_shared<PngExporter>();
        png->ColorProfile = profile;
        writer = png;
    }
    data.Error = WriteChecked(*writer, *file, picture, size.DPI);
}

std::shared_ptr<platform::Picture>
BatchExportTimer::PreviewOf(const std::shared_ptr<CanvasContent>& page) const {
    if (!page)
        return nullptr;
    auto canvas = std::make_shared<BranderCanvas>();
    canvas->SetRole(OrvixCanvas::PageRole::ShowsOnly);
    canvas->SetPage(page);
    // Only a page more than 5:3 wide is fitted by its width.
    const bool wide = page->GetHeight() * 5.0 / 3.0 < page->GetWidth();
    const auto render =
        wide ? canvas->RenderToImage(kPreviewWidth, -1) : canvas->RenderToImage(-1, kPreviewHeight);
    if (!render)
        return nullptr;
    return ImageHelper::MakeThumbnailAtSize(render->GetHostPicture(), kPreviewWidth, kPreviewHeight, false);
}
