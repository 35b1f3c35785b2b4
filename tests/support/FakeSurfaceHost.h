#pragma once
// A host for a self-drawn interface without a window: it records what its client asks of it
// (repaints, cursor, focus, tooltips) and lets a test play the desktop's part through the client.
#include "platform/SurfaceHost.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class FakeSurfaceHost final : public platform::SurfaceHost {
public:
    struct ShownTip {
        std::string text;
        platform::Point screenPosition;
    };

    // What the host answers.
    platform::Rect bounds{0, 0, 300, 300};
    platform::Rect windowBounds{100, 50, 800, 600};
    bool inWindow = false;
    bool visible = true;
    bool windowActive = true;
    std::string windowTitle = "Fake window";
    platform::Point mouse;

    // What the client asked.
    std::vector<platform::Rect> invalidated;
    int wholeInvalidations = 0;
    int refreshes = 0;
    std::optional<platform::MouseCursor> cursor;
    int focusTaken = 0;
    std::optional<ShownTip> tip; // the tip on screen
    std::vector<ShownTip> tipsShown;
    std::optional<platform::Rect> textInput;  // the text-input area while shown
    int textInputFocus = 0;                   // times the text-input area took the focus
    std::vector<platform::DragItem> dragsRun; // the drags started from the host
    // Plays the desktop while a drag runs (drops it on some client, or not); without it no
    // target takes the drag.
    std::function<platform::DragAction(const platform::DragItem&)> onDrag;

    std::shared_ptr<platform::SurfaceClient> Client() const { return mClient.lock(); }
    // Puts the host in a window (the client opens), or resizes it (the client follows).
    void Open();
    void Resize(int width, int height);
    // The pointer moves there, and the client hears of it.
    void MoveMouse(platform::Point position);

    void SetClient(std::weak_ptr<platform::SurfaceClient> client) override { mClient = std::move(client); }
    void EmbedWithin(platform::Window&, const platform::Rect& area) override;
    bool IsInWindow() const override { return inWindow; }
    std::string WindowTitle() const override { return windowTitle; }
    platform::Rect WindowBounds() const override { return windowBounds; }
    platform::Rect Bounds() const override { return bounds; }
    bool IsVisible() const override { return visible; }
    bool WindowIsActive() const override { return windowActive; }
    platform::Point MousePosition() const override { return mouse; }
    void Invalidate(const platform::Rect& area) override { invalidated.push_back(area); }
    void InvalidateAll() override { ++wholeInvalidations; }
    void Refresh() override { ++refreshes; }
    void SetMouseCursor(std::optional<platform::MouseCursor> shown) override { cursor = shown; }
    void TakeFocus() override { ++focusTaken; }
    void ShowToolTip(const std::string& text, platform::Point screenPosition) override;
    void HideToolTip() override { tip.reset(); }
    void ShowTextInput(const platform::Rect& area) override {
        textInput = area;
        ++textInputFocus;
    }
    void HideTextInput() override {
        textInput.reset();
        ++focusTaken;
    }
    std::optional<platform::Rect> TextInputArea() const override { return textInput; }
    platform::DragAction RunDrag(const platform::DragItem& item, const platform::Rect&) override {
        dragsRun.push_back(item);
        return onDrag ? onDrag(item) : platform::DragAction::None;
    }

private:
    std::weak_ptr<platform::SurfaceClient> mClient;
};

} // namespace testsupport
