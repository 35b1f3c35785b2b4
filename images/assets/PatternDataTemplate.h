#pragma once
// The cell of one built-in background pattern in the album film strip's patterns well. A
// double-click, or "Apply pattern to all pages" of its context menu, makes the pattern the
// background of every page of the album (AlbumBackgroundSelectedEvent); "Remove pattern from all
// pages" asks the album designer to take the pattern backgrounds off its pages. Both go out on
// the program's event bus. Main thread only.
#include "images/assets/AssetDataTemplate.h"

class PatternDataTemplate : public AssetDataTemplate {
public:
    inline static constexpr const char* kApplyPatternToAll = "Apply pattern to all pages";
    inline static constexpr const char* KRemovePatternFromPages = "Remove pattern from all pages";

    using AssetDataTemplate::AssetDataTemplate;

protected:
    void HandleContextMenuConstruction(platform::MenuItem& base, platform::Point point) override;
    void HandleContextualMenuAction(const std::shared_ptr<platform::MenuItem>& chosen) override;
    void Event_DoubleClicked() override;
};
