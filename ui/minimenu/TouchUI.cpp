#include "ui/minimenu/TouchUI.h"

#include "core/types/Preferences.h"

#include <utility>

namespace TouchUI {
namespace {
std::function<double()>& Source() {
    static std::function<double()> source;
    return source;
}
} // namespace

double TouchUIMultiplier() {
    const auto& source = Source();
    return source ? source() : Preferences{}.TouchUIMultiplier;
}

void SetMultiplierSource(std::function<double()> source) {
    Source() = std::move(source);
}

int Scaled(int size) {
    return static_cast<int>(size * TouchUIMultiplier());
}

} // namespace TouchUI
