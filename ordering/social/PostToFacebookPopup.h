#pragma once
// The popup of one share: the linked accounts and pages to post to on the left (all chosen at
// first), the picture to post and a comment on the right, Share and Cancel at the bottom. It
// shows itself first and then, 32 ms after its first paint, loads the accounts and asks the
// design view for the picture, under the wait cursor, while the preview says "Loading". Share
// with a target hands the comment, the picture and the accounts to the posting worker, starts it
// and closes; without a target it says so and stays. Cancel closes without posting. It leaves
// "post" or "cancel" under "action" in ValueDictionary. Made with OrvixPopup::Create; main
// thread only.
#include "platform/Timer.h"
#include "ui/popups/OrvixPopup.h"

#include <functional>
#include <memory>
#include <string>

class FlatUIMultiLineTextField;
class SocialAccountsPanel;
class SocialOpsWorker;
class UsersFacebook;
namespace platform {
class Picture;
}

class PostToFacebookPopup : public OrvixPopup {
public:
    using GetImageDelegate = std::function<std::shared_ptr<platform::Picture>()>;

    inline static constexpr const char* CancelButtonText = "Cancel";
    inline static constexpr const char* CommentLabelText = "Enter a comment for the selected spread:";
    inline static constexpr const char* HeaderText = "Share on Facebook";
    inline static constexpr const char* kCouldNotRetrieveAccounts =
        "Could not retrieve Facebook accounts.  Please ensure that you are connected to the Internet or try "
        "again "
        "later.";
    inline static constexpr const char* kLoading = "Loading";
    inline static constexpr const char* kLoading1 = "Loading.";
    inline static constexpr const char* kLoading2 = "Loading..";
    inline static constexpr const char* kLoading3 = "Loading...";
    inline static constexpr const char* kNoAccountsSelected =
        "Please ensure that one or more Facebook accounts are selected for sharing.";
    inline static constexpr const char* PostButtonText = "Share";
    inline static constexpr const char* kDefaultComment = "#OrvixSoftware";
    inline static constexpr int kWidth = 820;
    inline static constexpr int kHeight = 605;
    inline static constexpr platform::Rect kPreviewBox{300, 85, 500, 340};

    PostToFacebookPopup(std::shared_ptr<UsersFacebook> facebook, std::shared_ptr<SocialOpsWorker> worker,
                        GetImageDelegate getImage);

    const std::shared_ptr<UsersFacebook>& Facebook() const { return mFacebook; }
    const std::shared_ptr<SocialAccountsPanel>& AccountsPanel() const { return mAccountsPanel; }
    const std::shared_ptr<FlatUIMultiLineTextField>& CommentEditBox() const { return mCommentEditBox; }
    const std::shared_ptr<platform::Picture>& ImageToShare() const { return mImageToShare; }
    const std::string& LoadingIndicator() const { return mLoadingIndicator; }
    bool Initialized() const { return mInitialized; }

    // Where the picture is drawn in the preview box: fitted into 490 x 330, centred on the box.
    static platform::Rect PreviewRect(int pictureWidth, int pictureHeight);
    // The loading text after `current`.
    static std::string NextLoadingStep(const std::string& current);

    // Loads the accounts and the picture (run by the timer after the first paint).
    void LoadAccountsAndPicture();
    void PostButtonPressed();
    void CancelButtonPressed();

protected:
    void Build() override;
    void PanelPaint(IGraphicsContext& g) override;

private:
    std::shared_ptr<UsersFacebook> mFacebook;
    std::shared_ptr<SocialOpsWorker> mSocialOps;
    GetImageDelegate mGetImageToShare;
    std::shared_ptr<SocialAccountsPanel> mAccountsPanel;
    std::shared_ptr<FlatUILabel> mCommentLabel;
    std::shared_ptr<FlatUIMultiLineTextField> mCommentEditBox;
    std::shared_ptr<platform::Picture> mImageToShare;
    std::string mLoadingIndicator = kLoading;
    bool mInitialized = false;
    platform::Timer mInitTimer;
    platform::Timer mLoadAnimationTimer;
};
