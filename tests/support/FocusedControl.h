#pragma once
// The object of a flat interface tree that holds the keyboard focus, found from the tree's own
// flags, as the photographer sees it marked; nothing when none holds it.
#include "ui/core/FlatUIObject.h"

#include <memory>

namespace testsupport {

inline std::shared_ptr<FlatUIObject> FocusedControl(const std::shared_ptr<FlatUIObject>& top) {
    if (!top || top->HasFocus())
        return top;
    for (const auto& child : top->Children())
        if (auto focused = FocusedControl(child))
            return focused;
    return nullptr;
}

} // namespace testsupport
