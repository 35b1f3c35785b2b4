#pragma once
// The quick design picker: a full-size panel over the gallery main view that offers ready-made
// designs for one wall (the wall of its WallView) as tiles in a scrolling grid of four columns,
// in one of two categories: the twelve designs of the layout engine made from the wall's frames,
// or one design for each wall layout the photographer has saved. Picking a tile gives the wall
// that design's frames (one undo step) and hides the picker; the shuffle button makes the
// category's designs again with the photographs given random places; a saved design under the
// pointer shows a small close button that deletes that layout for good.
//
// The designs never change the wall until one is picked: each tile holds a wall of its own whose
// frames show deep copies of the wall's pages, takes the wall's room and offered sizes, and gives
// every frame the offered size nearest to its place (a frame with no such size keeps its page's).
//
// Openers set WallView, call GenerateDesigns(false) and show the picker; designs made before the
// picker first opens are arranged when it does. Main thread only; made with std::make_shared,
// and built when first added to its parent.
#include "gallery/layout/AutoDesign.h"
#include "ui/core/FlatUIObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class FlatUIImageButton;
class FlatUIScrollbar;
class ModuleTopBar;
class ProjectManager;
class Random;
class SettingsManager;
namespace v7Controls {
class CapsuleButton;
class CloseButton;
} // namespace v7Controls
namespace GD::Data {
class LayoutTemplateData;
}

namespace GD::UI {

class QuickDesign;
class WallView;

class QuickDesignPicker : public FlatUIObject {
public:
    enum class Category : std::int32_t { StandardLayouts = 0, SavedDesigns = 1 };

    inline static constexpr const char* kStandardLayouts = "Standard Layouts";
    inline static constexpr int kBottomBarHeight = 57;
    inline static constexpr int kCategoryButtonWidth = 160;
    inline static constexpr int kCategoryGap = 20;
    inline static constexpr platform::Colour kDark = 0x333333;
    inline static constexpr platform::Colour kLight = 0xF2F2F2;
    inline static constexpr platform::Colour kScrollBarColor = 0x80FFFFFF;

    // The gallery shown is the current one of `session`; the saved layouts come from `settings`;
    // random choices from `random`, or from the program's shared source at each use when none is
    // given.
    QuickDesignPicker(ProjectManager& session, SettingsManager& settings, Random* random = nullptr)
        : mSession(session), mSettings(settings), mRandom(random) {}

    // The wall view whose wall is designed; held weakly.
    std::shared_ptr<WallView> WallViewControl() const { return mWallView.lock(); }
    void SetWallView(const std::shared_ptr<WallView>& view) { mWallView = view; }
    Category CurrentCategory() const { return mCurrentCategory; }
    // In the order made.
    const std::vector<std::shared_ptr<QuickDesign>>& Designs() const { return mDesigns; }
    const std::shared_ptr<QuickDesign>& HoveredDesign() const { return mHoveredDesign; }
    // Nothing before the picker opens.
    const std::shared_ptr<FlatUIObject>& ScrollPanel() const { return mScrollPanel; }
    const std::shared_ptr<v7Controls::CapsuleButton>& MyDesignsButton() const { return mMyDesignsButton; }
    const std::shared_ptr<v7Controls::CapsuleButton>& StandardLayoutsButton() const {
        return mStandardLayoutsButton;
    }
    const std::shared_ptr<v7Controls::CloseButton>& FloatingCloseButton() const {
        return mFloatingCloseButton;
    }

    // Drops every tile and makes the current category's anew, shuffled or not, then arranges
    // them. Needs the picker opened and a wall view with a wall (else no tile is made).
    void GenerateDesigns(bool shuffle);
    // One tile for the saved layout, or for the design kind of the layout engine.
    void AddDesign(const std::shared_ptr<Data::LayoutTemplateData>& layout, bool shuffle);
    void AddDesign(Layout::AutoDesign kind, bool shuffle);
    // Places and sizes the tiles in the grid and writes their texts; the scroll panel shows only
    // with tiles in it.
    void ArrangeDesigns();
    void ChangeToSavedDesigns();
    void ChangeToStandardLayouts();
    // The given category button filled, the other outlined.
    void HighlightCurrentCategory(const std::shared_ptr<v7Controls::CapsuleButton>& button);
    // Gives the wall the tile's frames after an undo step, and hides the picker.
    void DesignSelected(QuickDesign& design);
    // Deletes the hovered saved layout from the application database, drops its tile and closes
    // the gap. Nothing without a hovered design.
    void KillHovered();
    // The saved design under the pointer (with the room of its close button), and that button.
    void UpdateMouse();

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_MouseMove(const MouseEvent& e) override;
    void Event_Revealed() override;

private:
    // The bars, buttons and scroll panel, at the picker's size when it first opens.
    void Build();
    std::shared_ptr<QuickDesign> NewTile(std::shared_ptr<Data::WallData> candidate);
    // The wall being designed, or nothing.
    std::shared_ptr<Data::WallData> CurrentWall() const;
    // A wall for a candidate of the current wall: its gallery, room and offered sizes.
    std::shared_ptr<Data::WallData> CandidateWall(Data::WallData& current) const;
    void CloseDesigns();
    Random& RandomSource() const;

    ProjectManager& mSession;
    SettingsManager& mSettings;
    Random* mRandom = nullptr;
    std::weak_ptr<WallView> mWallView;
    Category mCurrentCategory = Category::StandardLayouts;
    std::vector<std::shared_ptr<QuickDesign>> mDesigns;
    std::shared_ptr<QuickDesign> mHoveredDesign;
    std::shared_ptr<FlatUIObject> mScrollPanel;
    std::shared_ptr<FlatUIScrollbar> mScrollBar;
    std::shared_ptr<ModuleTopBar> mTopBar;
    std::shared_ptr<v7Controls::CapsuleButton> mMyDesignsButton;
    std::shared_ptr<v7Controls::CapsuleButton> mStandardLayoutsButton;
    std::shared_ptr<v7Controls::CloseButton> mCloseButton;
    std::shared_ptr<v7Controls::CloseButton> mFloatingCloseButton;
    std::shared_ptr<FlatUIImageButton> mShuffleButton;
};

} // namespace GD::UI
