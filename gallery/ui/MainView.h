#pragma once
// The wall gallery's module view: the gallery's room shown at the largest size that keeps the
// wall's proportions between the top bar and the film strip, with its frames, and the film strip
// of the project's photographs, which are dropped on the room to hang them as canvases. It shows
// the first room of the current gallery whenever the module is opened or a gallery is loaded, with
// the canvas sizes of the gallery's lab and the room's material offered on it (the first lab that
// has wall-art sizes, and its first material, when none is chosen yet). The room is the target of
// undo while it is shown. Main thread only.
#include "modules/framework/ModuleView.h"

#include <memory>

class FilmStrip;
class SettingsManager;
namespace GD::Data {
class GalleryData;
class WallData;
} // namespace GD::Data

namespace GD::UI {

class WallView;

class MainView : public ModuleView {
public:
    inline static constexpr const char* kModuleId = "938C91A8-9039-4BBD-9CC8-144B41C34272";
    // The room keeps this much free space round it, in pixels, in each direction.
    inline static constexpr int kWallMargin = 80;

    MainView(ProjectManager& session, SettingsManager& settings);

    const std::shared_ptr<WallView>& WallViewControl() const { return mWallView; }
    // The wall shown; setting one shows it, makes it the undo target and centres it.
    std::shared_ptr<Data::WallData> CurrentWall() const;
    void SetCurrentWall(std::shared_ptr<Data::WallData> wall);

    // Sizes the wall view to the wall's proportions within the free area (the view less the top bar
    // and the film strip, 80 pixels round) and centres it there.
    void CenterWallView();
    // Offers the shown wall the canvas sizes of the gallery's lab and the wall's material,
    // smallest area first; a wall whose material has none keeps what it had.
    void UpdateCanvasSizes();

protected:
    void Event_OpenSecondary() override;
    void Event_ViewActivated() override;
    void Event_ViewResized() override;
    void Event_SubProjectLoaded(GlobalDefs::EnumSubProjects kind) override;

private:
    std::shared_ptr<Data::GalleryData> CurrentGallery() const;
    // The current gallery's first room, or nothing.
    void ShowGallery();

    SettingsManager& mSettings;
    std::shared_ptr<WallView> mWallView;
};

} // namespace GD::UI
