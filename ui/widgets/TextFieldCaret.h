#pragma once
// The focus, caret and mouse timing that the self-drawn text fields share: the insertion bar blinks
// (shown at once, then every blink period hidden or shown) while the field holds the focus and is
// editable, and after a press or double click further presses and drags are ignored for a moment.
// As on the desktop's own text fields, the bar stops blinking, and stays shown, once the field has
// had no key and no press for kBlinkForMilliseconds: a field left with the focus costs nothing.
// Each blink step asks its owner to repaint the bar alone, and only while the field's window is on
// the screen and takes the keys: a step that finds it hidden or behind another window leaves the
// bar shown and stops, until the next key or press.
//
// The tree raises FocusGained again on every click in a focused field; Gain tells the first one
// apart, so the field can record the text the focus found once and judge a change against it.
// Made when the field opens (before that nothing blinks and nothing is suppressed). Main thread.
#include <functional>
#include <memory>

namespace platform {
class Timer;
}

class TextFieldCaret {
public:
    static constexpr int kBlinkMilliseconds = 500;
    static constexpr int kBlinkForMilliseconds = 10000;

    TextFieldCaret();
    ~TextFieldCaret();
    TextFieldCaret(const TextFieldCaret&) = delete;
    TextFieldCaret& operator=(const TextFieldCaret&) = delete;

    // Makes the timers, once; `repaint` runs at every blink step, to repaint the bar's place;
    // `seen` answers whether the field's window shows and takes the keys.
    void Open(std::function<void()> repaint, std::function<bool()> seen);
    // The field gained the focus: an editable one shows its bar at once and blinks. Answers
    // whether the focus is new (the field did not hold it already).
    bool Gain(bool editable);
    // The bar hides and stops.
    void Lose();
    // A key or a press in the focused field: the bar shows at once and blinks for another
    // kBlinkForMilliseconds.
    void Wake();
    bool Shown() const { return mShown; }
    bool Blinking() const;

    bool MouseSuppressed() const;
    void SuppressMouse(int milliseconds);

private:
    void Step();

    bool mShown = true;
    bool mFocused = false;
    bool mEditable = false;
    int mSteps = 0;
    std::function<void()> mRepaint;
    std::function<bool()> mSeen;
    std::unique_ptr<platform::Timer> mBlinkTimer;
    std::unique_ptr<platform::Timer> mMouseSuppressionTimer;
};
