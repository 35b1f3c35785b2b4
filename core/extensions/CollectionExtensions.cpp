#include "core/extensions/CollectionExtensions.h"

#include "core/types/TextCompare.h"

#include <algorithm>

namespace Extensions {

bool Contains(const std::vector<Guid>& values, const Guid& value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

bool Contains(const std::vector<std::string>& values, std::string_view value, bool) {
    return std::any_of(values.begin(), values.end(),
                       [&](const std::string& element) { return EqualsIgnoringCase(element, value); });
}

} // namespace Extensions
