#pragma once
// The window that reports one share: a row for every linked account and page that was a target,
// with its picture (the Facebook logo for pages and accounts without one), its name, "Success" or
// "Failed" and the reason. A target the service sent no result for is listed as failed, with the
// reason kNoResultString. OK (or Return) closes it; it has no close box and Escape does not close
// it. Made with Create; main thread only. Needs the GUI application.
#include "online/social/IFacebookDataAccess.h"
#include "online/social/ShareResults.h"
#include "online/social/UsersFacebook.h"
#include "platform/Window.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FlatUIObject;
namespace FlatUIRoot {
class FlatUIRoot;
}
namespace platform {
class Picture;
}

class FacebookShareStatusWindow : public std::enable_shared_from_this<FacebookShareStatusWindow> {
public:
    inline static constexpr const char* kWindowTitle = "Facebook Share Status";
    inline static constexpr const char* kAvatar = "Avatar";
    inline static constexpr const char* kAccountName = "Account Name";
    inline static constexpr const char* kStatus = "Status";
    inline static constexpr const char* kReason = "Reason";
    inline static constexpr const char* SuccessString = "Success";
    inline static constexpr const char* FailedString = "Failed";
    inline static constexpr const char* ReasonSuccessString = "You are a rockstar.";
    inline static constexpr const char* Reason401String = "Authorization required.";
    inline static constexpr const char* Reason404String = "Not found.";
    inline static constexpr const char* ReasonUnknownString = "Unknown.";
    inline static constexpr const char* kNoResultString = "The service sent no result for this target.";
    inline static constexpr const char* kOkCaption = "OK";
    inline static constexpr int kWidth = 702;
    inline static constexpr int kHeight = 518;

    // A share's outcome, as a share's worker reports it: this window for results (kept until it
    // closes), the ambiguous-status message for none.
    static void ShowShareOutcome(const std::shared_ptr<UsersFacebook>& facebook,
                                 const IFacebookDataAccess::ResultList& results);

    // One row: the cells of its four columns and the picture of its first.
    struct Row {
        std::string Name;
        std::string Status;
        std::string Reason;
        std::shared_ptr<platform::Picture> Avatar;
        bool operator==(const Row&) const = default;
    };

    // The row of one target with its result (none: the service sent none for it).
    static Row BuildRow(const RoSocial& record, const RoSocialShareResult* result);
    // The rows of a share, each account followed by its pages: every target that has a result or
    // was chosen.
    static std::vector<Row> BuildRows(const UsersFacebook* facebook, const ShareResults& results);

    static std::shared_ptr<FacebookShareStatusWindow> Create(std::shared_ptr<UsersFacebook> facebook,
                                                             ShareResults results);
    ~FacebookShareStatusWindow();
    FacebookShareStatusWindow(const FacebookShareStatusWindow&) = delete;
    FacebookShareStatusWindow& operator=(const FacebookShareStatusWindow&) = delete;

    const std::vector<Row>& Rows() const { return mRows; }
    void Show() { mWindow.Show(); }
    bool IsVisible() const { return mWindow.IsVisible(); }
    // OK: closes the window.
    void OkButtonAction();
    bool KeyDown(const platform::KeyPress& key);
    const std::shared_ptr<FlatUIRoot::FlatUIRoot>& FlatUI() const { return mFlatUI; }

    std::function<void()> Closed;

private:
    FacebookShareStatusWindow(std::shared_ptr<UsersFacebook> facebook, ShareResults results);

    platform::Window mWindow;
    std::shared_ptr<UsersFacebook> mFacebook;
    ShareResults mResults;
    std::vector<Row> mRows;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> mFlatUI;
    std::shared_ptr<FlatUIObject> mPanel;
};
