#include "brander/model/BranderEdits.h"

#include "brander/model/Brander.h"
#include "brander/model/BranderPage.h"
#include "model/project/History.h"
#include "persistence/settings/BranderRecords.h"

#include <algorithm>

namespace {

bool Shows(const Brander& brander, const Image& image) {
    return std::any_of(brander.Pages.begin(), brander.Pages.end(),
                       [&](const auto& page) { return page && page->Img().get() == &image; });
}

// A copy of the look under the given Id, its texts pointing at it, taking the place of the look
// the history follows.
std::shared_ptr<BranderLook> CopyInPlaceOf(const BranderLook& edited, const BranderLook& by) {
    History::Record();
    auto copy = by.DeepCopy();
    copy->SetId(edited.Id());
    for (const auto& text : copy->Texts)
        text->LookId = edited.Id().GuidString();
    History::AssignTarget(copy);
    return copy;
}

} // namespace

namespace BranderEdits {

int AddPages(Brander& brander, const std::vector<std::shared_ptr<Image>>& images,
             const std::shared_ptr<BranderLook>& landscapeLook,
             const std::shared_ptr<BranderLook>& portraitLook) {
    std::vector<std::shared_ptr<Image>> added;
    for (const auto& image : images)
        if (image && !Shows(brander, *image) && std::find(added.begin(), added.end(), image) == added.end())
            added.push_back(image);
    if (added.empty())
        return 0;
    History::Record();
    for (const auto& image : added) {
        auto page = std::make_shared<BranderPage>(brander.Engine(), brander.Id(), image);
        if (const auto& look = page->GetHeight() < page->GetWidth() ? landscapeLook : portraitLook)
            page->SetLook(look);
        brander.Pages.push_back(std::move(page));
    }
    return static_cast<int>(added.size());
}

bool RemovePages(Brander& brander, const std::vector<std::shared_ptr<CanvasContent>>& pages) {
    const auto leaves = [&](const std::shared_ptr<BranderPage>& page) {
        return std::find(pages.begin(), pages.end(), page) != pages.end();
    };
    if (std::none_of(brander.Pages.begin(), brander.Pages.end(), leaves))
        return false;
    History::Record();
    std::erase_if(brander.Pages, leaves);
    return true;
}

void ApplyLook(Brander& brander, const std::shared_ptr<BranderLook>& look,
               const std::function<bool(const std::shared_ptr<CanvasContent>& page)>& reaches) {
    if (!look)
        return;
    History::Record();
    look->NewId();
    for (const auto& page : brander.Pages) {
        if (!page || !reaches(page))
            continue;
        page->SetLook(look);
        page->SetThumbnail(nullptr);
    }
}

std::shared_ptr<BranderLook> ReplaceEditedLook(const BranderLook& edited, const BranderLook& by) {
    return CopyInPlaceOf(edited, by);
}

std::shared_ptr<BranderLook> TakeStyle(const BranderLook& edited, const BranderLook& style, bool personal) {
    auto look = CopyInPlaceOf(edited, style);
    if (!personal && edited.PersonalLogo && edited.Logo()) {
        look->SetLogo(edited.Logo());
        look->PersonalLogo = true;
    }
    return look;
}

} // namespace BranderEdits
