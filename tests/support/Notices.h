#pragma once
// The messages of the notifications shown under a tree's top object so far, oldest first.
#include "ui/core/FlatUIObject.h"
#include "ui/dialogs/FlatUINotification.h"

#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::string> NoticesUnder(const FlatUIObject& top) {
    std::vector<std::string> notices;
    for (const auto& child : top.Children())
        if (const auto notice = std::dynamic_pointer_cast<FlatUINotification>(child))
            notices.push_back(notice->Message());
    return notices;
}

} // namespace testsupport
