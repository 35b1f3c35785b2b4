#include "images/assets/PatternDataTemplate.h"

#include "core/events/EventId.h"
#include "model/project/ProjectEvents.h"
#include "platform/MenuItem.h"

void PatternDataTemplate::HandleContextMenuConstruction(platform::MenuItem& base, platform::Point) {
    base.Append(std::make_shared<platform::MenuItem>(kApplyPatternToAll));
    base.Append(std::make_shared<platform::MenuItem>(KRemovePatternFromPages));
}

void PatternDataTemplate::HandleContextualMenuAction(const std::shared_ptr<platform::MenuItem>& chosen) {
    if (!chosen)
        return;
    if (chosen->Text() == kApplyPatternToAll)
        Event_DoubleClicked();
    else if (chosen->Text() == KRemovePatternFromPages)
        FireSimpleEvent(EventIds::kPatternRemovedFromAllPages);
}

void PatternDataTemplate::Event_DoubleClicked() {
    FireComplexEvent(std::make_shared<AlbumBackgroundSelectedEvent>(Image()));
}
