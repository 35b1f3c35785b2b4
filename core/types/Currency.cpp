#include "core/types/Currency.h"
#include "platform/Numbers.h"

#include <cmath>

Currency Currency::FromDouble(double amount) {
    return Currency{platform::TruncateToInt64(std::round(amount * 10000.0))};
}

std::string Currency::ToText() const {
    const bool negative = tenThousandths < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(tenThousandths)
                                             : static_cast<std::uint64_t>(tenThousandths);
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / 10000);
    std::string fraction = std::to_string(magnitude % 10000);
    fraction.insert(0, 4 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        text += "." + fraction;
    return text;
}
