#include "export/collage/BCExportTimer.h"

#include "collage/canvas/CollageCanvas.h"
#include "core/drawing/RenderSettings.h"
#include "core/types/FException.h"
#include "export/run/ExportProfileScope.h"
#include "imaging/helpers/IExporter.h"
#include "imaging/helpers/LargePictureObject.h"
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

std::vector<platform::FolderItem> BCExportTimer::Files(const platform::FolderItem& folder,
                                                       const std::string& collageName,
                                                       std::size_t pageCount) {
    UniqueFileNames names;
    std::vector<platform::FolderItem> files;
    for (std::size_t index = 0; index < pageCount; ++index)
        if (auto file = names.Claim(folder, FileName(collageName, static_cast<int>(index), pageCount)))
            files.push_back(std::move(*file));
    return files;
}

void BCExportTimer::RunLogic() {
    auto canvas = std::make_shared<CollageCanvas>();
    if (mCollageWidth < 1 || ExportPages().empty()) {
        Finished();
        return;
    }
    const auto collage = Projects().CurrentCollage();
    if (!collage)
        throw FException(kNoCollage);
    if (!Exporter() || !ExportFolder())
        throw FException("The export has no picture writer or folder");
    const std::string name = FileName(collage->Name, Iteration());
    ExportProgressData data;
    data.FileName = name;
    {
        ExportProfileScope profile(Projects(), Exporter()->GetProfile());
        canvas->SetPage(ExportPages().at(static_cast<std::size_t>(Iteration())));
        canvas->SetExportMode(true);
        std::shared_ptr<ImageHelper::LargePictureObject> picture;
        {
            RenderSettings::FullResolutionScope fullResolution;
            picture = canvas->RenderToImage(mCollageWidth, -1);
        }
        const auto file = ClaimFile(*ExportFolder(), name);
        if (!picture)
            data.Error = kNoPicture;
        else if (!file)
            data.Error = kBadFileName + name;
        else {
            data.FileName = file->Name();
            data.Error = WriteChecked(*Exporter(), *file, picture, kDPI);
        }
    }
    UpdateUI(data);
    Advance();
}
