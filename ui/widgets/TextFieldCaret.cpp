#include "ui/widgets/TextFieldCaret.h"

#include "platform/Timer.h"

TextFieldCaret::TextFieldCaret() = default;

TextFieldCaret::~TextFieldCaret() = default;

void TextFieldCaret::Open(std::function<void()> repaint, std::function<bool()> seen) {
    if (mBlinkTimer)
        return;
    mRepaint = std::move(repaint);
    mSeen = std::move(seen);
    mBlinkTimer = std::make_unique<platform::Timer>();
    mBlinkTimer->SetPeriod(kBlinkMilliseconds);
    mBlinkTimer->SetAction([this] { Step(); });
    mMouseSuppressionTimer = std::make_unique<platform::Timer>();
}

void TextFieldCaret::Step() {
    ++mSteps;
    // Past the blinking time the bar comes back and stays; nobody sees a bar blink in a window
    // that is hidden or behind another one, so there it stays too.
    const bool done = mSteps * kBlinkMilliseconds >= kBlinkForMilliseconds || (mSeen && !mSeen());
    if (done)
        mBlinkTimer->SetMode(platform::Timer::Mode::Off);
    if (done && mShown)
        return;
    mShown = !mShown;
    if (mRepaint)
        mRepaint();
}

bool TextFieldCaret::Gain(bool editable) {
    const bool first = !mFocused;
    mFocused = true;
    mEditable = editable;
    if (editable)
        Wake();
    return first;
}

void TextFieldCaret::Wake() {
    if (!mFocused || !mEditable)
        return;
    mSteps = 0;
    if (!mShown) {
        mShown = true;
        if (mRepaint)
            mRepaint();
    }
    if (mBlinkTimer && !mBlinkTimer->IsRunning())
        mBlinkTimer->SetMode(platform::Timer::Mode::Multiple);
}

void TextFieldCaret::Lose() {
    mFocused = false;
    mShown = false;
    if (mBlinkTimer)
        mBlinkTimer->SetMode(platform::Timer::Mode::Off);
}

bool TextFieldCaret::Blinking() const {
    return mBlinkTimer && mBlinkTimer->IsRunning();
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
