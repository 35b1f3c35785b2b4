#include "gallery/data/SavedWallLayouts.h"

#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "persistence/gallery/LayoutTemplateData.h"

namespace GD::Data {

std::shared_ptr<LayoutTemplateData> LayoutOfWall(PersistenceManager& engine, WallData& wall) {
    wall.AttachFrames();
    auto layout = std::make_shared<LayoutTemplateData>(engine);
    layout->LastUsed = Date::Now();
    layout->Name = kSavedLayoutName;
    for (const auto& frame : wall.Children()) {
        if (!frame)
            continue;
        auto rectangle = std::make_shared<LayoutFrameData>(engine);
        rectangle->Left = frame->Left();
        rectangle->Top = frame->Top();
        rectangle->Width = frame->Width();
        rectangle->Height = frame->Height();
        rectangle->LayoutTemplateId = layout->Id();
        layout->Frames.push_back(std::move(rectangle));
    }
    return layout;
}

void SaveWallLayout(PersistenceManager& engine, WallData& wall) {
    LayoutOfWall(engine, wall)->Save(SaveFlags::None);
}

} // namespace GD::Data
