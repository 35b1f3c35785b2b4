#pragma once
// The end-user agreement: a movable modal window of 600 x 443 without a close button, showing
// the agreement page with a note below it and the buttons Disagree and Agree. Either button
// stores its answer as the preference "HasAcceptedEULA", sets EulaAccepted and closes the window;
// Escape answers Disagree, Return answers nothing. Without an agreement page there is nothing to
// agree to: the window says so and offers only Quit, which closes it unanswered (nothing stored).
// The caller places it, shows it modally and reads EulaAccepted afterwards. Main thread only;
// needs the GUI application.
#include "platform/Geometry.h"
#include "platform/Window.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class FlatUIMultiLineTextField;
class FlatUIPushButton;
namespace FlatUIRoot {
class FlatUIRoot;
}

class EULAWindow {
public:
    inline static constexpr const char* kTitle =
        "Orvix Vuzedido End User License Agreement and Limited Warranty";
    inline static constexpr const char* kAcceptedPreference = "HasAcceptedEULA";
    inline static constexpr const char* kAgree = "Agree";
    inline static constexpr const char* kDisagree = "Disagree";
    inline static constexpr const char* kQuit = "Quit";
    inline static constexpr const char* kBelowBlurb =
        "Please read the agreement above. Choose Agree to accept its terms and use Orvix Vuzedido, or "
        "Disagree to quit without using it.";
    inline static constexpr const char* kAgreementMissing =
        "The license agreement of Orvix Vuzedido could not be found, so it cannot be accepted. Please "
        "install Orvix Vuzedido again.";
    // "{0}" the agreement's file.
    inline static constexpr const char* kAgreementUnreadable =
        "The license agreement of Orvix Vuzedido cannot be read, so it cannot be accepted: its file "
        "{0} is there, but your user is not allowed to read it. Ask whoever installed Orvix Vuzedido "
        "to make its files readable by every user.";
    static constexpr platform::Size kSize{600, 443};
    static constexpr platform::Rect kPageBounds{20, 14, 560, 307};
    static constexpr platform::Rect kBlurbBounds{20, 333, 560, 40};
    // Side by side at the lower right, where the agreement's answer has always been given (and
    // where scripted runs of the program give it).
    static constexpr platform::Rect kDisagreeBounds{320, 378, 110, 24};
    static constexpr platform::Rect kAgreeBounds{450, 378, 110, 24};

    // Shows the agreement page given as HTML; an empty page counts as missing, or as unreadable
    // when the file it was read from is named as one this user may not read.
    explicit EULAWindow(const std::string& agreementHtml,
                        const std::optional<std::filesystem::path>& unreadableFile = std::nullopt);
    ~EULAWindow();
    EULAWindow(const EULAWindow&) = delete;
    EULAWindow& operator=(const EULAWindow&) = delete;

    // The page's text as the window shows it: the tags left out, paragraphs, headings, list
    // items and line breaks as line ends, and the common character references decoded.
    static std::string PageText(const std::string& html);

    void Move(int left, int top) { mWindow.Move(left, top); }
    platform::Rect Bounds() const { return mWindow.Bounds(); }
    // Returns once the window has closed.
    void ShowModalWithin(platform::Window& parent);
    bool EulaAccepted() const { return mEulaAccepted; }
    // Whether the window was put before the user and closed, by a button or otherwise. A run
    // without a screen (unattended) cannot show it: the agreement is then neither given nor
    // refused, and the next start asks again.
    bool Asked() const { return mClosed; }
    // Whether there is a page to agree to (else only Quit is offered).
    bool HasAgreement() const { return mHasAgreement; }

    const std::shared_ptr<FlatUIMultiLineTextField>& HTMLWindow() const { return mPage; }
    // Nothing without an agreement page.
    const std::shared_ptr<FlatUIPushButton>& AgreeButton() const { return mAgreeButton; }
    // Quit without an agreement page.
    const std::shared_ptr<FlatUIPushButton>& DisagreeButton() const { return mDisagreeButton; }
    const std::shared_ptr<FlatUIRoot::FlatUIRoot>& FlatUI() const { return mFlatUI; }

    // The buttons' actions.
    void Agree() { Answer(true); }
    void Disagree() { Answer(false); }

private:
    void Answer(bool accepted);

    // Declared first, so that it outlives the root embedded in it.
    platform::Window mWindow;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> mFlatUI;
    std::shared_ptr<FlatUIMultiLineTextField> mPage;
    std::shared_ptr<FlatUIPushButton> mAgreeButton;
    std::shared_ptr<FlatUIPushButton> mDisagreeButton;
    bool mHasAgreement = false;
    bool mEulaAccepted = false;
    bool mClosed = false;
};
