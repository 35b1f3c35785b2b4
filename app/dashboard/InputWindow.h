#pragma once
// A small window that asks for one line of text: the question is its title, under it a text
// field, Cancel and OK (372 x 88, fixed size). Return presses OK, Escape presses Cancel, and a
// window closed by its title bar counts as cancelled. The caller makes it with the title, may set
// a starting Text, shows it modally and then reads Canceled and, when that is false, Text (or
// uses Ask for all of it). Nothing typed is checked: the caller decides what an empty or
// unsuitable text means. Main thread only; needs the GUI application.
#include "platform/Geometry.h"
#include "platform/Window.h"

#include <memory>
#include <optional>
#include <string>

class FlatUIObject;
class FlatUIPushButton;
class FlatUITextField;
namespace FlatUIRoot {
class FlatUIRoot;
}

class InputWindow {
public:
    static constexpr platform::Size kSize{372, 88};
    inline static constexpr const char* kOk = "OK";
    inline static constexpr const char* kCancel = "Cancel";

    // The question asked over the main window: the confirmed text, nothing when cancelled (or
    // when there is no screen to ask on).
    static std::optional<std::string> Ask(const std::string& title);

    explicit InputWindow(const std::string& title);
    ~InputWindow();
    InputWindow(const InputWindow&) = delete;
    InputWindow& operator=(const InputWindow&) = delete;

    std::string Title() const { return mWindow.Title(); }
    // The confirmed text: empty until OK. Setting puts a starting text into the field only.
    const std::string& Text() const { return mText; }
    void SetText(const std::string& text);
    // True once Cancel, Escape or the title bar closed the window.
    bool Canceled() const { return mCanceled; }
    // True once OK (or Return) closed the window.
    bool Confirmed() const { return mConfirmed; }

    // Centred over `parent`; returns once the window has closed.
    void ShowModalWithin(const platform::Window& parent);
    platform::Rect Bounds() const { return mWindow.Bounds(); }

    const std::shared_ptr<FlatUITextField>& InputField() const { return mInputField; }
    const std::shared_ptr<FlatUIPushButton>& OkButton() const { return mOkButton; }
    const std::shared_ptr<FlatUIPushButton>& CancelButton() const { return mCancelButton; }
    const std::shared_ptr<FlatUIRoot::FlatUIRoot>& FlatUI() const { return mFlatUI; }

    void OkButton_Action();
    void CancelButton_Action();

private:
    // Declared first, so that it outlives the root embedded in it.
    platform::Window mWindow;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> mFlatUI;
    std::shared_ptr<FlatUITextField> mInputField;
    std::shared_ptr<FlatUIPushButton> mOkButton;
    std::shared_ptr<FlatUIPushButton> mCancelButton;
    std::string mText;
    bool mCanceled = false;
    bool mConfirmed = false;
};
