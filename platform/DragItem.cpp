#include "platform/DragItem.h"

#include <QUuid>

namespace platform {

const std::string& DragOriginMark() {
    static const std::string mark = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    return mark;
}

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
