#include "gallery/data/SavedWallLayouts.h"

#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "persistence/gallery/LayoutTemplateData.h"
#include "persistence/settings/SettingsManager.h"

namespace GD::Data {

std::shared_ptr<LayoutTemplateData> LayoutOfWall(WallData& wall) {
    wall.AttachFrames();
    auto layout = std::make_shared<LayoutTemplateData>();
    layout->LastUsed = Date::Now();
    layout->Name = kSavedLayoutName;
    for (const auto& frame : wall.Children()) {
        if (!frame)
            continue;
        auto rectangle = std::make_shared<LayoutFrameData>();
        rectangle->Left = frame->Left();
        rectangle->Top = frame->Top();
        rectangle->Width = frame->Width();
        rectangle->Height = frame->Height();
        rectangle->LayoutTemplateId = layout->Id();
        layout->Frames.push_back(std::move(rectangle));
    }
    return layout;
}

LayoutSaveResult SaveWallLayout(WallData& wall, SettingsManager& settings) {
    if (settings.GetGalleryLayoutTemplates().size() >= static_cast<std::size_t>(kMaxSavedLayouts))
        return LayoutSaveResult::LimitReached;
    LayoutOfWall(wall)->Save(SaveFlags::None);
    return LayoutSaveResult::Saved;
}

} // namespace GD::Data
