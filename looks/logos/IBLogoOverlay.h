#pragma once
// The logo picker: a dark layer over the whole module view, headed "Select or Import a Logo", with
// a close button at its top right and a grid of square boxes: first the box that imports a logo
// from a JPEG or PNG file, then one box for every logo stored before, the most recently used
// first. A click on a box puts that logo into the look, shows it, and closes the layer; pointing at
// a stored logo shows a one-button menu beside it that deletes the logo from the database.
//
// A file that holds no picture is reported and changes nothing; a stored logo whose picture cannot
// be read is left out of the grid. Imported logos keep their transparency and are at most 1500
// pixels on their longer side (decoded no larger). Main thread only; made with std::make_shared
// and added to the view, which opens it.
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <vector>

class BranderLogo;
class BranderLook;
class FlatUILabel;
class MiniMenu;
class MiniMenuButton;
class SettingsManager;
namespace platform {
class Picture;
}

// One box of the picker's grid.
class IBLogoBox : public FlatUIObject {
public:
    static constexpr platform::Colour kAddBoxColour = 0x404040;
    static constexpr platform::Colour kLogoBoxColour = 0x808080;
    static constexpr platform::Colour kFrameColour = 0xFFFFFF;
    // The longer side an imported logo is brought down to.
    static constexpr int kMaxLogoSide = 1500;
    static constexpr const char* kChooseLogo = "Choose a Logo";
    // The folder a logo was last imported from: the next import starts there (else in Pictures),
    // whatever folder another dialog was left in.
    static constexpr const char* kLogoFolderPreference = "BranderLogoFolder";
    static constexpr const char* kUnreadableLogo = "This file could not be opened as a picture.";
    static constexpr const char* kUnreadableLogoExplanation =
        "Choose a JPEG or PNG file that holds your logo.";

    // The box of a stored logo with a picture; nothing gives the add box. The settings (where the
    // import folder is remembered) outlive the box.
    IBLogoBox(std::shared_ptr<BranderLogo> logo, SettingsManager& settings);

    bool Blank() const { return mBlank; }
    const std::shared_ptr<BranderLogo>& Logo() const { return mLogo; }
    const std::shared_ptr<platform::Picture>& Pic() const { return mPic; }

    // A box whose logo has a picture was clicked (after the logo was stamped and saved).
    Delegates<IBLogoBox&, const std::shared_ptr<platform::Picture>&>& LogoSelected() { return mLogoSelected; }

protected:
    // The add box first asks for a file; every box with a logo then stamps it as used now, saves
    // it and raises LogoSelected. Always taken.
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    // Asks for a file and makes it the box's new logo; false when none was chosen or it holds no
    // picture (reported).
    bool Import();

    SettingsManager& mSettings;
    bool mBlank = false;
    std::shared_ptr<BranderLogo> mLogo;
    std::shared_ptr<platform::Picture> mPic;
    Delegates<IBLogoBox&, const std::shared_ptr<platform::Picture>&> mLogoSelected;
};

class IBLogoOverlay : public FlatUIObject {
public:
    static constexpr const char* kHeaderText = "Select or Import a Logo";
    static constexpr platform::Colour kOverlayColour = 0x20000000;
    static constexpr platform::Colour kHeaderColour = 0xFFFFFF;
    // The grid: margins left, right and top, and a cell of at least a box and the gap after it.
    static constexpr int kLeftMargin = 50;
    static constexpr int kRightMargin = 70;
    static constexpr int kTopMargin = 50;
    static constexpr int kGap = 50;
    static constexpr int kMinCell = 150;

    // The picker over the look, offering the logos stored in the settings, which outlive it.
    IBLogoOverlay(std::shared_ptr<BranderLook> look, SettingsManager& settings);

    const std::shared_ptr<BranderLook>& Look() const { return mLook; }
    const std::vector<std::shared_ptr<IBLogoBox>>& LogoBoxes() const { return mLogoBoxes; }
    const std::shared_ptr<IBLogoBox>& HoveredBox() const { return mHoveredBox; }
    const std::shared_ptr<MiniMenu>& FloatingMenu() const { return mFloatingMenu; }

    // A box for the logo (nothing: the add box), added and wired; the grid is not arranged.
    void AddLogo(std::shared_ptr<BranderLogo> logo);
    // Every box in its grid cell, at least one column however narrow the layer; hides the floating
    // menu.
    void ArrangeLogos();
    void OnCloseButton(MiniMenuButton& button);
    // Deletes the pointed-at logo from the database and its box from the grid.
    void OnKillHovered(MiniMenuButton& button);
    // The picture becomes the look's logo (an undo step first), shown, the user's own; the layer
    // closes.
    void OnLogoSelected(IBLogoBox& box, const std::shared_ptr<platform::Picture>& picture);

protected:
    void Event_Open() override;
    // Every press on the layer stops here.
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseMove(const MouseEvent& e) override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_Resized() override;

private:
    std::shared_ptr<BranderLook> mLook;
    SettingsManager& mSettings;
    std::vector<std::shared_ptr<IBLogoBox>> mLogoBoxes;
    std::shared_ptr<IBLogoBox> mHoveredBox;
    std::shared_ptr<MiniMenu> mFloatingMenu;
    std::shared_ptr<MiniMenu> mCloseMenu;
    std::shared_ptr<FlatUILabel> mHeader;
};
