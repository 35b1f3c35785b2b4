#pragma once
// The light grey strip, 60 pixels high, across the top of a design module's view that tells which
// sub-project is open: the black picture of the sub-project's module 13 pixels from the left edge
// and the sub-project's name 60 pixels from it, both centred vertically; nothing but the strip and
// its soft shadows while no sub-project is set. Added to a view, it docks at the view's top-left
// corner at the view's width and follows the view's width.
//
// Owners make it, add it to the view, then set ActiveSubProject whenever the view's sub-project
// changes (nothing when it has none); the icon and the name change only then. The designer top bar
// derives from it. Made with std::make_shared; main thread only.
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <string>

class FlatUIImageButton;
class FlatUILabel;
class ProjectItem;

class ModuleTopBar : public FlatUIObject {
public:
    static constexpr int kHeight = 60;
    static constexpr platform::Colour kBackColor = 0xF2F2F2;
    // The module picture's left edge and the name's, whatever the picture's width.
    static constexpr int kIconLeft = 13;
    static constexpr int kNameLeft = 60;
    static constexpr double kNameFontSize = 16;
    // The least space between the name and the control right of it.
    static constexpr int kNameGap = 20;
    // The three bottom rows hold only the shadow of the bar's lower edge.
    static constexpr int kShadowRows = 3;

    ModuleTopBar();

    const std::shared_ptr<FlatUIImageButton>& ActiveModuleButton() const { return mActiveModuleButton; }
    const std::shared_ptr<FlatUILabel>& ActiveSubprojectLabel() const { return mActiveSubprojectLabel; }
    // The gap between the designer top bar's module buttons; the plain bar does not use it.
    int ButtonSpacing() const { return mButtonSpacing; }
    void SetButtonSpacing(int spacing) { mButtonSpacing = spacing; }

    const std::shared_ptr<ProjectItem>& ActiveSubProject() const { return mActiveSubProject; }
    // Stores the sub-project (nothing for none) and runs OnSubProjectSet, also for the one held.
    void SetActiveSubProject(std::shared_ptr<ProjectItem> item);
    // The black module picture of the active sub-project's kind, chosen afresh at every call;
    // nothing without a sub-project. A kind without a module picture keeps the last one chosen.
    std::shared_ptr<platform::Picture> SubProjectIcon();
    // The active sub-project's name; empty without one.
    std::string SubprojectName() const;

    // Shows the module picture and the name at their places, or hides both without a picture.
    virtual void UpdateUI();

protected:
    // Docks the bar in its parent, then UpdateUI.
    void Event_Open() override;
    // The grey strip above the bottom three rows, a soft shadow at the top and one at the bottom.
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_Resized() override {
        PositionControls();
        FitName();
    }
    // Run by every set of ActiveSubProject: UpdateUI here.
    virtual void OnSubProjectSet() { UpdateUI(); }
    // Run on every change of size; nothing in the plain bar.
    virtual void PositionControls() {}
    // Where the name's room ends: kNameGap short of the bar's right edge here; a bar with controls
    // right of the name answers kNameGap short of the first of them.
    virtual int NameRoomRight() const { return Width() - kNameGap; }
    // A name longer than its room is cut with an ellipsis where the room ends and shown whole in
    // the label's tooltip. Run by UpdateUI and after every change of size, once the controls are
    // placed.
    virtual void FitName();

private:
    std::shared_ptr<FlatUIImageButton> mActiveModuleButton;
    std::shared_ptr<FlatUILabel> mActiveSubprojectLabel;
    int mButtonSpacing = 60;
    std::shared_ptr<ProjectItem> mActiveSubProject;
    std::shared_ptr<platform::Picture> mSubProjectIcon;
};
