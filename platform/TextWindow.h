#pragma once
// A plain top-level window filled by one multi-line text area, for developers' output.
#include "platform/Colour.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class TextWindow {
public:
    // Not yet shown; close, minimise and maximise buttons; resizable.
    TextWindow();
    ~TextWindow();
    TextWindow(const TextWindow&) = delete;
    TextWindow& operator=(const TextWindow&) = delete;

    void SetTitle(const std::string& title);
    std::string Title() const;
    void Resize(int width, int height);
    int Width() const;
    int Height() const;
    void SetMinimumSize(int width, int height);
    void SetMaximumSize(int width, int height);
    void Show();
    void Close();
    bool IsVisible() const;
    // Raises the window and gives its text area the keyboard focus.
    void Focus();

    // The text area.
    void SetTextColors(Colour text, Colour background);
    void SetTextFont(const std::string& name, double size);
    std::string TextFont() const;
    double TextSize() const;
    void AppendText(const std::string& text);
    std::string Text() const;
    int VerticalScroll() const;
    int MaximumVerticalScroll() const;
    // Clamped to the scroll range.
    void SetVerticalScroll(int position);

    // Main thread, after the window has first been shown / after it has closed.
    std::function<void()> OnOpened;
    std::function<void()> OnClosed;

private:
    friend struct WindowAccess;
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace platform
