#pragma once
// The menus of the gallery view's wall mode, made in its wall container: the wall-tool menu above
// the wall's top-right corner (layouts, shuffle, pin layout, colour filter, pricing, actual size;
// the commands run on the view's GalleryWallActions), the empty wall controls at its right, and
// the material and wrap menu at the top left with the wrap colour. It keeps the gallery's lab,
// each wall's material and each wall's canvas sizes consistent (GalleryCanvasSizes); a wall whose
// lab offers no wall-art sizes is offered common canvas sizes and the photographer is told so once
// per gallery. Catalogue and project database failures are shown as a notice. Owned by the view;
// main thread only.
#include "core/types/Guid.h"
#include "platform/Colour.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ContrastMenuItem;
class FlatUIObject;
class MiniMenu;
class MiniMenuColorButton;
class MiniMenuPopupMenu;
class SettingsManager;
class SubMenuPanel;
namespace GD::Data {
class GalleryData;
struct WallChange;
} // namespace GD::Data

namespace GD::UI {

class MainView;
class WallView;

class GalleryWallMenus {
public:
    GalleryWallMenus(MainView& view, SettingsManager& settings);
    ~GalleryWallMenus();

    // Makes the menus in the wall container, the material menu `top` pixels from the view's top.
    void Build(FlatUIObject& container, int top);
    // The wall-tool menu and the wall controls placed by the wall view.
    void PlaceAround(const WallView& wall);

    const std::shared_ptr<MiniMenu>& ActualSizeViewMenu() const { return mActualSizeViewMenu; }
    const std::shared_ptr<MiniMenu>& WallControls() const { return mWallControls; }
    const std::shared_ptr<MiniMenu>& DropDownMenu() const { return mDropDownMenu; }
    const std::shared_ptr<MiniMenuPopupMenu>& MaterialDropDown() const { return mMaterialDropDown; }
    const std::shared_ptr<MiniMenuPopupMenu>& WrapDropDown() const { return mWrapDropDown; }
    const std::shared_ptr<MiniMenuColorButton>& WrapColorButton() const { return mWrapColorButton; }
    const std::shared_ptr<SubMenuPanel>& DropDown() const { return mDropDown; }
    const std::shared_ptr<ContrastMenuItem>& ContrastSlider() const { return mContrastSlider; }
    const std::vector<std::string>& MaterialOptions() const { return mMaterialOptions; }

    // Lab, materials and sizes. Each choice that changes the wall records an undo step first.
    void UpdateLabMenu();
    void UpdateMaterialMenu();
    void UpdateCanvasSizes();
    void UpdateWrapMenu();
    void SetMaterialChoice(const std::string& material);
    void SetWrapChoice(const std::string& choice);
    void SetWrapColor(platform::Colour colour);

    // Colour filter drop-down: opened under the button (closing it when open), a filter applied
    // to every picture of the wall, a contrast for them.
    void OnBWButton(FlatUIObject& button);
    void ChangeColorFilter(const std::string& caption);
    void OnContrastChanged(double contrast);

    // Runs a step on the current gallery (none without one) that reads or writes the databases; a
    // failure is logged and shown as a notice.
    void Guarded(const char* what, const std::function<void(Data::GalleryData&)>& step);

private:
    void CloseDropDown();
    void AddContrastSlider();
    // The wall view repaints what a wall edit changed.
    void Repaint(const Data::WallChange& change);

    MainView& mView;
    SettingsManager& mSettings;
    std::shared_ptr<MiniMenu> mActualSizeViewMenu;
    std::shared_ptr<MiniMenu> mWallControls;
    std::shared_ptr<MiniMenu> mDropDownMenu;
    std::shared_ptr<MiniMenuPopupMenu> mMaterialDropDown;
    std::shared_ptr<MiniMenuPopupMenu> mWrapDropDown;
    std::shared_ptr<MiniMenuColorButton> mWrapColorButton;
    std::shared_ptr<SubMenuPanel> mDropDown;
    std::shared_ptr<ContrastMenuItem> mContrastSlider;
    std::vector<std::string> mMaterialOptions;
    // The gallery whose photographer was told it is offered common sizes.
    Guid mToldCommonSizes{true};
};

} // namespace GD::UI
