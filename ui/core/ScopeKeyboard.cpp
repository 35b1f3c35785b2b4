#include "ui/core/ScopeKeyboard.h"

namespace {

int gKeyboardPushes = 0;

} // namespace

KeyboardPush::KeyboardPush() {
    ++gKeyboardPushes;
}

KeyboardPush::~KeyboardPush() {
    --gKeyboardPushes;
}

bool KeyboardPush::Underway() {
    return gKeyboardPushes > 0;
}
