#pragma once
// The drop-down content that carries one filter panel, as large as the panel, opened by a capsule
// drop button; each opening reveals the panel, which counts its images again.
// Made with std::make_shared; main thread only.
#include "ui/styled/DropDownContent.h"

#include <memory>

namespace v7Controls {
class FilterPanel;
}

namespace v7Controls::DropDown {

class FilterMenu : public Content {
public:
    explicit FilterMenu(std::shared_ptr<FilterPanel> panel);

    const std::shared_ptr<FilterPanel>& MainPanel() const { return mMainPanel; }

protected:
    void Event_Open() override;

private:
    std::shared_ptr<FilterPanel> mMainPanel;
};

} // namespace v7Controls::DropDown
