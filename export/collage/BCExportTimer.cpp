#include "export/collage/BCExportTimer.h"
#include "export/pages/PagePhotos.h"

#include "collage/canvas/CollageCanvas.h"
#include "core/drawing/RenderSettings.h"
#include "core/types/FException.h"
#include "export/run/ExportProfileScope.h"
#include "imaging/helpers/IExporter.h"
#include "imaging/helpers/LargePictureObject.h"
#include "model/page/CanvasContent.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectManager.h"

BCExportTimer::BCExportTimer(ProjectManager& projects, std::vector<std::shared_ptr<CanvasContent>> pages,
                             int width)
    : ExportTimer(projects), mCollageWidth(width) {
    SetExportPages(std::move(pages));
}

std::string BCExportTimer::FileName(const std::string& collageName, int index, std::size_t pageCount) {
    std::string name = collageName;
    if (pageCount > 1)
        name += " " + std::to_string(index + 1);
    return name + ".jpg";
}

ExportRun::Plan BCExportTimer::PlanFiles(const std::string& collageName,
                                         const std::vector<std::shared_ptr<CanvasContent>>& pages,
                                         int width) {
    ExportRun::Plan plan;
    for (std::size_t index = 0; index < pages.size(); ++index) {
        const auto& page = pages[index];
        // Each collage is written at the width, its height in proportion.
        const double scale =
            page && page->GetWidth() > 0 ? static_cast<double>(width) / page->GetWidth() : 0.0;
        plan.push_back({FileName(collageName, static_cast<int>(index), pages.size()),
                        PagePhotos::PhotosOn(page, scale, [] { return std::make_shared<CollageCanvas>(); })});
    }
    return plan;
}

void BCExportTimer::RunLogic() {
    auto canvas = std::make_shared<CollageCanvas>();
    canvas->SetRole(OrvixCanvas::PageRole::ShowsOnly);
    if (mCollageWidth < 1 || ExportPages().empty()) {
        Finished();
        return;
    }
    const auto collage = Projects().CurrentCollage();
    if (!collage)
        throw FException(kNoCollage);
    if (!Exporter() || !ExportFolder())
        throw FException("The export has no picture writer or folder");
    if (Plan().empty())
        SetPlan(ExportRun::UniqueNames(PlanFiles(collage->Name, ExportPages(), mCollageWidth)));
    const auto* planned = PlannedFile(Iteration());
    const std::string name = planned ? planned->Name : std::string();
    ExportProgressData data;
    data.FileName = name;
    {
        ExportProfileScope profile(Projects(), Exporter()->GetProfile());
        canvas->SetPage(ExportPages().at(static_cast<std::size_t>(Iteration())));
        canvas->SetExportMode(true);
        std::vector<std::string> unreadable;
        const auto picture = RenderForFile(
            [&] {
                RenderSettings::FullResolutionScope fullResolution;
                return canvas->RenderToImage(mCollageWidth, -1);
            },
            unreadable);
        const auto file = ExportRun::FileIn(*ExportFolder(), name);
        if (!unreadable.empty())
            data.Error = UnreadableError(unreadable);
        else if (!picture)
            data.Error = kNoPicture;
        else if (!file)
            data.Error = kBadFileName + name;
        else
            data.Error = WriteChecked(*Exporter(), *file, picture, kDPI);
    }
    UpdateUI(data);
    Advance();
}
