#include "ui/core/FocusChain.h"

#include "ui/core/FlatUIObject.h"

#include <algorithm>

namespace FocusChain {
namespace {

struct Placed {
    std::shared_ptr<FlatUIObject> control;
    platform::Rect bounds; // in the scope's coordinates
};

void Collect(const std::shared_ptr<FlatUIObject>& object, platform::Point origin, const platform::Rect& scope,
             std::vector<Placed>& into) {
    for (const auto& child : FlatUIObject::ObjectList(object->Children())) {
        if (!child->Visible() || !child->Enabled() || child->KeyboardScope())
            continue;
        // Scrolling moves the children's stored places: they are where they are drawn.
        const platform::Point corner{origin.X + child->Left(), origin.Y + child->Top()};
        const platform::Rect bounds{corner.X, corner.Y, child->Width(), child->Height()};
        const bool inside = bounds.Left < scope.Width && bounds.Top < scope.Height && bounds.Right() > 0 &&
                            bounds.Bottom() > 0;
        if (child->FocusKind() != KeyboardFocus::None && bounds.Width > 0 && bounds.Height > 0 && inside)
            into.push_back({child, bounds});
        Collect(child, corner, scope, into);
    }
}

} // namespace

std::vector<std::shared_ptr<FlatUIObject>> Controls(FlatUIObject& scope) {
    std::vector<Placed> placed;
    Collect(scope.shared_from_this(), {0, 0}, {0, 0, scope.Width(), scope.Height()}, placed);
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.bounds.Top < b.bounds.Top; });
    std::vector<std::shared_ptr<FlatUIObject>> order;
    for (auto row = placed.begin(); row != placed.end();) {
        const int middle = row->bounds.Top + row->bounds.Height / 2;
        const auto end =
            std::find_if(row, placed.end(), [middle](const Placed& p) { return p.bounds.Top > middle; });
        std::stable_sort(row, end,
                         [](const Placed& a, const Placed& b) { return a.bounds.Left < b.bounds.Left; });
        for (auto it = row; it != end; ++it)
            order.push_back(it->control);
        row = end;
    }
    return order;
}

std::shared_ptr<FlatUIObject> Next(FlatUIObject& scope, const FlatUIObject* from, bool backwards) {
    auto order = Controls(scope);
    if (backwards)
        std::reverse(order.begin(), order.end());
    const auto at =
        std::find_if(order.begin(), order.end(), [from](const auto& c) { return c.get() == from; });
    // From the control after `from` round to the one before it, or through all from the start.
    const std::size_t start = at == order.end() ? 0 : static_cast<std::size_t>(at - order.begin()) + 1;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto& candidate = order[(start + i) % order.size()];
        if (!candidate->PassedOverByTab())
            return candidate;
    }
    return nullptr;
}

} // namespace FocusChain
