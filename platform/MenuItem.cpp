#include "platform/MenuItem.h"

#include <algorithm>

namespace platform {

bool SameMenuName(const std::string& a, const std::string& b) {
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

void MenuItem::Append(std::shared_ptr<MenuItem> item) {
    if (item)
        mChildren.push_back(std::move(item));
}

void MenuItem::Insert(std::size_t index, std::shared_ptr<MenuItem> item) {
    if (!item)
        return;
    mChildren.insert(mChildren.begin() + static_cast<std::ptrdiff_t>(std::min(index, mChildren.size())),
                     std::move(item));
}

bool MenuItem::Remove(const std::shared_ptr<MenuItem>& item) {
    const auto found = std::find(mChildren.begin(), mChildren.end(), item);
    if (found == mChildren.end())
        return false;
    mChildren.erase(found);
    return true;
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

std::shared_ptr<MenuItem> MenuItem::FindNamed(const std::string& name) const {
    if (name.empty())
        return nullptr;
    for (const auto& child : mChildren) {
        if (SameMenuName(child->Name(), name))
            return child;
        if (auto found = child->FindNamed(name))
            return found;
    }
    return nullptr;
}

} // namespace platform
