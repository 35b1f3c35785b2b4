#pragma once
// The end-user agreement: a movable modal window of 600 x 443 without a close button, with the
// agreement's text and the buttons Agree and Disagree. Either button stores its answer as the
// preference "HasAcceptedEULA", sets EulaAccepted and closes the window; the caller reads
// EulaAccepted after the modal showing. Least form until the dashboard's dialogs are built: the
// agreement's text is a short notice. Main thread only; needs the GUI application.
#include "platform/Geometry.h"
#include "platform/Window.h"

#include <memory>

namespace FlatUIRoot {
class FlatUIRoot;
}

class EULAWindow {
public:
    inline static constexpr const char* kTitle = "End User License Agreement";
    inline static constexpr const char* kAcceptedPreference = "HasAcceptedEULA";
    inline static constexpr const char* kAgree = "Agree";
    inline static constexpr const char* kDisagree = "Disagree";
    inline static constexpr const char* kNotice =
        "Please read the end user license agreement of Orvix Vuzedido. Choose Agree to accept it and "
        "use the program, or Disagree to quit.";
    static constexpr platform::Size kSize{600, 443};

    EULAWindow();
    ~EULAWindow();
    EULAWindow(const EULAWindow&) = delete;
    EULAWindow& operator=(const EULAWindow&) = delete;

    void Move(int left, int top) { mWindow.Move(left, top); }
    platform::Rect Bounds() const { return mWindow.Bounds(); }
    // Returns once the window has closed.
    void ShowModalWithin(platform::Window& parent);
    bool EulaAccepted() const { return mEulaAccepted; }
    // Whether the window was put before the user and closed, by a button or otherwise. A run
    // without a screen (unattended) cannot show it: the agreement is then neither given nor
    // refused, and the next start asks again.
    bool Asked() const { return mClosed; }

    // The buttons' actions.
    void Agree() { Answer(true); }
    void Disagree() { Answer(false); }

private:
    void Answer(bool accepted);

    platform::Window mWindow;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> mFlatUI;
    bool mEulaAccepted = false;
    bool mClosed = false;
};
