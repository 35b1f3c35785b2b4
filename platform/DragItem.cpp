#include "platform/DragItem.h"

namespace platform {

std::string DragItem::RawData(const std::string& type) const {
    const auto found = mRawData.find(type);
    return found == mRawData.end() ? std::string() : found->second;
}

std::vector<std::string> DragItem::RawDataTypes() const {
    std::vector<std::string> types;
    for (const auto& entry : mRawData)
        types.push_back(entry.first);
    return types;
}

} // namespace platform
