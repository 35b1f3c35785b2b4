#pragma once
// The album designer's view until its own is built: the stand-in canvas view with the album's
// chrome, the album top bar (counters, page rule, size button) and the album's image well (images or
// patterns) under the album summary bar. The counters follow the current album whenever the view is activated
// or an album is loaded. Made with std::make_shared; main thread only.
#include "app/mainwindow/StandInModuleView.h"

#include <memory>
#include <string>

class StandInAlbumView : public StandInCanvasModuleView {
public:
    inline static constexpr int kImageWellHeight = 240;

    StandInAlbumView(const std::string& moduleId, std::string caption);

protected:
    std::shared_ptr<ZudodaduTopBar> CreateTopBar() override;
    // The album summary bar over the project's images, along the bottom edge.
    void Event_CanvasOpenSecondary() override;
    void Event_ProjectLoaded() override;
    void Event_SubProjectLoaded(GlobalDefs::EnumSubProjects kind) override;
    void Event_ViewActivated() override;

private:
    void CountSpreads();
};
