#include "ui/widgets/TextFieldCaret.h"

#include "platform/Timer.h"

TextFieldCaret::TextFieldCaret() = default;

TextFieldCaret::~TextFieldCaret() = default;

void TextFieldCaret::Open(std::function<void()> repaint) {
    if (mBlinkTimer)
        return;
    mBlinkTimer = std::make_unique<platform::Timer>();
    mBlinkTimer->SetPeriod(kBlinkMilliseconds);
    mBlinkTimer->SetAction([this, repaint = std::move(repaint)] {
        mShown = !mShown;
        if (repaint)
            repaint();
    });
    mMouseSuppressionTimer = std::make_unique<platform::Timer>();
}

bool TextFieldCaret::Gain(bool editable) {
    const bool first = !mFocused;
    mFocused = true;
    if (editable) {
        mShown = true;
        if (mBlinkTimer)
            mBlinkTimer->SetMode(platform::Timer::Mode::Multiple);
    }
    return first;
}

void TextFieldCaret::Lose() {
    mFocused = false;
    mShown = false;
    if (mBlinkTimer)
        mBlinkTimer->SetMode(platform::Timer::Mode::Off);
}

bool TextFieldCaret::MouseSuppressed() const {
    return mMouseSuppressionTimer && mMouseSuppressionTimer->IsRunning();
}

void TextFieldCaret::SuppressMouse(int milliseconds) {
    if (!mMouseSuppressionTimer)
        return;
    mMouseSuppressionTimer->SetPeriod(milliseconds);
    mMouseSuppressionTimer->SetMode(platform::Timer::Mode::Single);
}
