#pragma once
// One row of the filter panel's tree. A leaf row carries one image filter and is ticked or
// unticked by the user (a press anywhere on the row toggles it); a group row carries no filter and
// holds child rows, shown or hidden under a chevron by a press on the row or on its box. A group's
// box only shows whether any of its child rows is ticked: the user's tick on it is undone.
//
// Layout in the row's own coordinates, L being the label's height: the box at (2, 6), L square;
// the label at (42, 6); the row L + 12 high (BaseHeight) when collapsed, and BaseHeight plus the
// child rows' panel when expanded. The child rows' panel lies at (42, BaseHeight) and reaches the
// row's right edge; child rows sit 1 apart inside it, 1 in from its edges, and follow its width.
//
// Every change of a leaf climbs to the panel through SelectedChanged of each group above it. The
// tree is two levels deep in the program; a nested group does not make its parent taller.
// Made with std::make_shared; main thread only.
#include "model/catalogue/ImageFilters.h"
#include "ui/core/FlatUIObject.h"

#include <functional>
#include <memory>
#include <vector>

class FlatUICheckBox;
class ImagesSummary;
class Texture;

namespace v7Controls {

class CheckBox;

class FilterControl : public FlatUIObject {
public:
    using RowList = std::vector<std::shared_ptr<FilterControl>>;
    // Given the row and the summary of the panel's images each time the panel is revealed.
    using RevealDelegate = std::function<void(FilterControl&, const ImagesSummary&)>;

    static constexpr int kCheckBoxLeft = 2;
    static constexpr int kLabelLeft = 42;
    static constexpr int kContentTop = 6;
    static constexpr platform::Colour kRowColor = 0xFFFFFF;
    static constexpr platform::Colour kCheckOutlineColor = 0xE6E6E6;
    static constexpr int kChevronRightMargin = 4;

    // Builds the row around any object shown as its caption; the row is collapsed.
    explicit FilterControl(std::shared_ptr<FlatUIObject> label);

    const std::shared_ptr<FlatUIObject>& Label() const { return mLabel; }
    const std::shared_ptr<v7Controls::CheckBox>& CheckBox() const { return mCheckBox; }
    const std::shared_ptr<FlatUIObject>& ItemsPanel() const { return mItemsPanel; }
    // The row's own height, without its child rows.
    int BaseHeight() const { return mBaseHeight; }
    // A leaf row's test of an image; none on a group row.
    const std::shared_ptr<ImageFilter>& Filter() const { return mFilter; }
    void SetFilter(std::shared_ptr<ImageFilter> filter) { mFilter = std::move(filter); }
    const RowList& Filters() const { return mFilters; }
    bool ChildPanelOpen() const { return mChildPanelOpen; }
    const RevealDelegate& OnReveal() const { return mOnReveal; }
    void SetOnReveal(RevealDelegate onReveal) { mOnReveal = std::move(onReveal); }

    // The box's state. Setting changes it only on a leaf row (raising SelectedChanged when it
    // changes) and always repaints the row.
    bool Selected() const;
    void SetSelected(bool selected);

    // Appends a child row; a row already there is ignored.
    void AddFilter(const std::shared_ptr<FilterControl>& control);
    // Show, hide or toggle the child rows; the row's height changes, raising Resized.
    void Expand();
    void Collapse();
    void ToggleExpandCollapse();
    // The box, without any event, to whether any direct child row is ticked.
    void SetCheckState();
    // The chevron of the state: the down arrow when expanded, the right arrow otherwise, in their
    // own colours; nothing when the shipped picture is missing.
    std::shared_ptr<Texture> Chevron();

    // Raised when a leaf under the row (the row itself included) changed.
    Delegates<FilterControl&>& SelectedChanged() { return mSelectedChanged; }

protected:
    void Event_Open() override;
    void Event_Resized() override;
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    virtual void HandlePaint(IGraphicsContext& g);
    virtual void HandleSelectedChanged(FlatUICheckBox& checkBox);
    virtual void HandleChildSelectedChanged(FilterControl& control);
    virtual void RaiseSelectedChanged() { mSelectedChanged.Raise(*this); }

private:
    // The child rows' panel reaches the row's right edge, and the child rows its width.
    void SizeItemsPanel();

    std::shared_ptr<FlatUIObject> mLabel;
    std::shared_ptr<v7Controls::CheckBox> mCheckBox;
    std::shared_ptr<FlatUIObject> mItemsPanel = std::make_shared<FlatUIObject>();
    int mBaseHeight = 0;
    std::shared_ptr<ImageFilter> mFilter;
    RowList mFilters;
    bool mChildPanelOpen = false;
    std::shared_ptr<Texture> mClosedChevron;
    std::shared_ptr<Texture> mOpenChevron;
    RevealDelegate mOnReveal;
    Delegates<FilterControl&> mSelectedChanged;
};

} // namespace v7Controls
