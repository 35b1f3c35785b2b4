#include "platform/MenuItem.h"

namespace platform {

void MenuItem::Append(std::shared_ptr<MenuItem> item) {
    if (item)
        mChildren.push_back(std::move(item));
}

std::shared_ptr<MenuItem> MenuItem::Find(const std::string& text) const {
    for (const auto& child : mChildren) {
        if (child->Text() == text)
            return child;
        if (auto found = child->Find(text))
            return found;
    }
    return nullptr;
}

} // namespace platform
