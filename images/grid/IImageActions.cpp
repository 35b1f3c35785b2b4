#include "images/grid/IImageActions.h"

namespace {

IImageActions*& Current() {
    static IImageActions* actions = nullptr;
    return actions;
}

} // namespace

IImageActions* IImageActions::Registered() {
    return Current();
}

void IImageActions::Register(IImageActions* actions) {
    Current() = actions;
}
