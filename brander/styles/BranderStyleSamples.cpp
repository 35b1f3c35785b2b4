#include "brander/styles/BranderStyleSamples.h"

#include "brander/canvas/BranderCanvas.h"
#include "brander/model/Brander.h"
#include "brander/model/BranderPage.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"

StylesBrowserPanel::BrandedSamples BranderStyleSamples(ProjectManager& projects) {
    return {[&projects] {
                std::vector<std::shared_ptr<Image>> photographs;
                if (const auto brander = std::dynamic_pointer_cast<Brander>(projects.CurrentBrander()))
                    for (const auto& page : brander->Pages)
                        if (auto image = page ? page->Img() : nullptr)
                            photographs.push_back(std::move(image));
                return photographs;
            },
            [&projects](const std::shared_ptr<Image>& sample) {
                auto page = std::make_shared<BranderPage>(projects.Storage().Records, Guid(true), sample);
                auto canvas = std::make_shared<BranderCanvas>();
                canvas->SetRole(OrvixCanvas::PageRole::ShowsOnly);
                canvas->SetPage(page);
                return StylePreview::PreviewPage{std::move(page), std::move(canvas)};
            }};
}
