#pragma once
// A row or a column of wall pieces handled as one unit: its members are single frames or further
// groups (a row of columns, a column of rows), found by the frame-group detection and never
// stored. It moves, hides, shows and lists its frames by forwarding to its members; a resize
// shares the new length among them in proportion to the layout recorded when the resize began,
// lets every frame take the nearest offered canvas size, resizes nested groups with what the
// frames left, and lays the members out again in their recorded order with equal gaps of at least
// half an inch, centred on one line, the group's bounds starting at (0, 0) for the caller to place.
// Main thread only.
#include "gallery/layout/IFrameGroup.h"

#include <memory>
#include <vector>

namespace GD::Layout {

class FrameGroup : public IFrameGroup {
public:
    inline static constexpr double kLeastSpacing = 0.5;
    // Relative sizes closer than this are given the same target; members closer than the looser
    // tolerance take a class's target.
    inline static constexpr double kSameSize = 0.02;
    inline static constexpr double kSimilarSize = 0.2;

    // True: a row, the members side by side along x; false: a column.
    bool Horizontal() const { return mHorizontal; }
    void SetHorizontal(bool horizontal) { mHorizontal = horizontal; }

    // The members in order, and for each the bounds it had relative to the group's when the resize
    // began (fractions of the group's size).
    const std::vector<std::shared_ptr<IFrameGroup>>& Children() const { return mChildren; }
    const std::vector<Math::AABB>& TargetRects() const { return mTargetRects; }
    // Adds a member at the end (the detection builds groups so).
    void Append(std::shared_ptr<IFrameGroup> member);
    // Inserts members at the index, each with its relative rectangle, between the members recorded
    // at the last BeginResize (the wall view's drop at an insert point).
    void Insert(std::size_t index, const std::vector<std::shared_ptr<IFrameGroup>>& members,
                const Math::AABB& relativeRect);

    // Records every member's bounds relative to the group's, then begins the members' resize.
    void BeginResize() override;
    // The smallest box holding every member (the degenerate box of Math::AABB without members).
    Math::AABB GetBounds() const override;
    void GetFrames(std::vector<std::shared_ptr<Data::FrameData>>& frames) override;
    // The mean gap between neighbouring members along the axis (negative when they overlap); 0
    // with fewer than two members.
    double GetSpacing() const;
    void Hide() override;
    // Moves every member by the offset that puts the group's top-left corner at (x, y).
    void MoveTo(double x, double y) override;
    // See the class comment. Recorded rectangles that do not match the members are recorded
    // again first; a recorded layout of no length along the axis leaves the members as they are.
    void ResizeTo(double width, double height, const Data::WallData& wall, bool within) override;
    void Show() override;

    // Lays the members out for a group of width x height: in recorded order, equal gaps (no wider
    // than the widest mean gap of a nested group unless `within`, at least kLeastSpacing), centred
    // across the axis; then moves the group to (0, 0).
    void ArrangeChildren(double width, double height, bool within);

private:
    std::vector<std::shared_ptr<IFrameGroup>> mChildren;
    std::vector<Math::AABB> mTargetRects;
    bool mHorizontal = false;
};

} // namespace GD::Layout
