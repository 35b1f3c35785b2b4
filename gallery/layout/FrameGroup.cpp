#include "gallery/layout/FrameGroup.h"

#include "core/math/Math.h"
#include "gallery/data/FrameData.h"

#include <algorithm>
#include <numeric>

namespace GD::Layout {

namespace {

double Fraction(double part, double whole) {
    return whole != 0 ? part / whole : 0;
}

bool Matches(const Math::AABB& a, const Math::AABB& b, double tolerance) {
    return Math::NearlyEqual(a.Width, b.Width, tolerance) && Math::NearlyEqual(a.Height, b.Height, tolerance);
}

// A set of members of about one relative size and what is asked of each of them.
struct SizeClass {
    Math::AABB relative;
    int count = 1;
    Math::Vector2D target;
};

} // namespace

void FrameGroup::Append(std::shared_ptr<IFrameGroup> member) {
    mChildren.push_back(std::move(member));
}

void FrameGroup::Insert(std::size_t index, const std::vector<std::shared_ptr<IFrameGroup>>& members,
                        const Math::AABB& relativeRect) {
    if (mTargetRects.size() != mChildren.size())
        BeginResize();
    index = std::min(index, mChildren.size());
    const auto at = static_cast<std::ptrdiff_t>(index);
    mChildren.insert(mChildren.begin() + at, members.begin(), members.end());
    mTargetRects.insert(mTargetRects.begin() + at, members.size(), relativeRect);
}

void FrameGroup::BeginResize() {
    mTargetRects.clear();
    const auto group = GetBounds();
    for (const auto& member : mChildren) {
        const auto bounds = member->GetBounds();
        mTargetRects.emplace_back(Fraction(bounds.X - group.X, group.Width),
                                  Fraction(bounds.Y - group.Y, group.Height),
                                  Fraction(bounds.Width, group.Width), Fraction(bounds.Height, group.Height));
        member->BeginResize();
    }
}

Math::AABB FrameGroup::GetBounds() const {
    std::vector<Math::AABB> boxes;
    boxes.reserve(mChildren.size());
    for (const auto& member : mChildren)
        boxes.push_back(member->GetBounds());
    return Math::AABB(boxes);
}

void FrameGroup::GetFrames(std::vector<std::shared_ptr<Data::FrameData>>& frames) {
    for (const auto& member : mChildren)
        member->GetFrames(frames);
}

double FrameGroup::GetSpacing() const {
    if (mChildren.size() < 2)
        return 0;
    const auto group = GetBounds();
    double lengths = 0;
    for (const auto& member : mChildren) {
        const auto bounds = member->GetBounds();
        lengths += mHorizontal ? bounds.Width : bounds.Height;
    }
    return ((mHorizontal ? group.Width : group.Height) - lengths) / static_cast<double>(mChildren.size() - 1);
}

void FrameGroup::Hide() {
    for (const auto& member : mChildren)
        member->Hide();
}

void FrameGroup::Show() {
    for (const auto& member : mChildren)
        member->Show();
}

void FrameGroup::MoveTo(double x, double y) {
    const auto group = GetBounds();
    for (const auto& member : mChildren) {
        const auto bounds = member->GetBounds();
        member->MoveTo(x - group.X + bounds.X, y - group.Y + bounds.Y);
    }
}

void FrameGroup::ResizeTo(double width, double height, const Data::WallData& wall, bool within) {
    if (mChildren.empty())
        return;
    if (mTargetRects.size() != mChildren.size())
        BeginResize();
    const auto along = [this](const Math::AABB& box) { return mHorizontal ? box.Width : box.Height; };
    const auto across = [this](const Math::AABB& box) { return mHorizontal ? box.Height : box.Width; };

    std::vector<SizeClass> classes;
    for (const auto& relative : mTargetRects) {
        const auto found = std::find_if(classes.begin(), classes.end(), [&](const SizeClass& c) {
            return Matches(c.relative, relative, kSameSize);
        });
        if (found != classes.end())
            ++found->count;
        else
            classes.push_back({relative, 1, {}});
    }
    const double mainLength =
        (mHorizontal ? width : height) - kLeastSpacing * static_cast<double>(classes.size() - 1);
    double sum = 0;
    for (const auto& c : classes)
        sum += along(c.relative) * c.count;
    if (!(sum > 0))
        return;
    for (auto& c : classes) {
        const double length = mainLength * along(c.relative) / sum - 0.01;
        c.target = mHorizontal ? Math::Vector2D(length, height) : Math::Vector2D(width, length);
    }
    const auto classOf = [&](const Math::AABB& relative) -> SizeClass& {
        const auto found = std::find_if(classes.begin(), classes.end(), [&](const SizeClass& c) {
            return Matches(c.relative, relative, kSimilarSize);
        });
        return found != classes.end() ? *found : classes.front();
    };

    double requested = 0;
    double actual = 0;
    double cross = 0;
    std::size_t frames = 0;
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        if (!std::dynamic_pointer_cast<Data::FrameData>(mChildren[i]))
            continue;
        const auto& target = classOf(mTargetRects[i]).target;
        mChildren[i]->ResizeTo(target.X, target.Y, wall, within);
        const auto bounds = mChildren[i]->GetBounds();
        requested += mHorizontal ? target.X : target.Y;
        actual += along(bounds);
        cross = across(bounds);
        ++frames;
    }
    if (requested > 0 && actual > 0 && frames < mChildren.size()) {
        // What the frames did not take (or took beyond their share) goes to the nested groups.
        const double extra = (requested - actual) / static_cast<double>(mChildren.size() - frames);
        for (auto& c : classes)
            (mHorizontal ? c.target.X : c.target.Y) += extra;
    }
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        const auto nested = std::dynamic_pointer_cast<FrameGroup>(mChildren[i]);
        if (!nested)
            continue;
        for (const auto& c : classes) {
            if (!Matches(c.relative, mTargetRects[i], kSimilarSize))
                continue;
            if (cross == 0)
                nested->ResizeTo(c.target.X, c.target.Y, wall, true);
            else if (mHorizontal)
                nested->ResizeTo(c.target.X, cross, wall, true);
            else
                nested->ResizeTo(cross, c.target.Y, wall, true);
        }
    }
    ArrangeChildren(width, height, within);
}

void FrameGroup::ArrangeChildren(double width, double height, bool within) {
    if (mChildren.empty())
        return;
    if (mTargetRects.size() != mChildren.size())
        BeginResize();
    double total = 0;
    double innerSpacing = 0;
    for (const auto& member : mChildren) {
        const auto bounds = member->GetBounds();
        total += mHorizontal ? bounds.Width : bounds.Height;
        if (const auto nested = std::dynamic_pointer_cast<FrameGroup>(member))
            innerSpacing = std::max(innerSpacing, nested->GetSpacing());
    }
    // Members in the order recorded when the resize began, not as they stand now.
    std::vector<std::size_t> order(mChildren.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return mHorizontal ? mTargetRects[a].X < mTargetRects[b].X : mTargetRects[a].Y < mTargetRects[b].Y;
    });
    std::vector<std::shared_ptr<IFrameGroup>> children;
    std::vector<Math::AABB> targets;
    for (const auto index : order) {
        children.push_back(mChildren[index]);
        targets.push_back(mTargetRects[index]);
    }
    mChildren = std::move(children);
    mTargetRects = std::move(targets);

    const auto gaps = static_cast<double>(mChildren.size() - 1);
    double spacing = gaps < 1 ? 0 : ((mHorizontal ? width : height) - total) / gaps;
    if (!within && innerSpacing > 0)
        spacing = std::min(spacing, innerSpacing);
    spacing = std::max(spacing, kLeastSpacing);

    for (std::size_t j = 0; j < mChildren.size(); ++j) {
        const auto bounds = mChildren[j]->GetBounds();
        if (mHorizontal) {
            const double x =
                j == 0 ? width - total - spacing * gaps : mChildren[j - 1]->GetBounds().Right() + spacing;
            mChildren[j]->MoveTo(x, height / 2 - bounds.Height / 2);
        } else {
            const double y =
                j == 0 ? height - total - spacing * gaps : mChildren[j - 1]->GetBounds().Bottom() + spacing;
            mChildren[j]->MoveTo(width / 2 - bounds.Width / 2, y);
        }
    }
    MoveTo(0, 0);
}

} // namespace GD::Layout
