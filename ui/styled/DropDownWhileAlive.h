#pragma once
// Handlers that the drop-down controls attach to objects which may outlive them (a floating menu
// or content lives on the tree's top object): the handler holds its owner weakly and does nothing
// once the owner is gone.
#include <memory>

namespace v7Controls::DropDown {

// A handler that calls action(owner, arguments...) while `owner` lives. The owner must already
// be held by a shared pointer (not inside its constructor), else the handler never runs.
template <typename Owner, typename Action> auto WhileAlive(Owner& owner, Action action) {
    return [weakOwner = owner.weak_from_this(), action](auto&&... arguments) {
        if (const auto self = std::dynamic_pointer_cast<Owner>(weakOwner.lock()))
            action(*self, arguments...);
    };
}

} // namespace v7Controls::DropDown
