#include "ordering/social/PostToFacebookPopup.h"

#include "core/log/AppLog.h"
#include "online/social/SocialOpsWorker.h"
#include "online/social/UsersFacebook.h"
#include "ordering/social/SocialAccountsPanel.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIMultiLineTextField.h"

#include <exception>

PostToFacebookPopup::PostToFacebookPopup(std::shared_ptr<UsersFacebook> facebook,
                                         std::shared_ptr<SocialOpsWorker> worker, GetImageDelegate getImage)
    : OrvixPopup(true, true), mFacebook(std::move(facebook)), mSocialOps(std::move(worker)),
      mGetImageToShare(std::move(getImage)) {
    mInitTimer.SetPeriod(32);
    mInitTimer.SetAction([this] { LoadAccountsAndPicture(); });
    mLoadAnimationTimer.SetPeriod(350);
    mLoadAnimationTimer.SetAction([this] {
        mLoadingIndicator = NextLoadingStep(mLoadingIndicator);
        Invalidate();
    });
    mLoadAnimationTimer.SetMode(platform::Timer::Mode::Multiple);
}

void PostToFacebookPopup::Build() {
    OrvixPopup::Build();
    SetHeight(kHeight);
    SetWidth(kWidth);
    AddHeader(HeaderText);
    Body->SetText("");
    const auto post = AddButton(PostButtonText, 120, UITheme::OrangeCapsuleStyle(0));
    post->SetHoverStyle(UITheme::OrangeCapsuleStyle(1));
    post->Action().Add([this](v7Controls::Button&) { PostButtonPressed(); });
    const auto cancel = AddButton(CancelButtonText, 120, UITheme::BlueCapsuleStyle(0));
    cancel->SetHoverStyle(UITheme::BlueCapsuleStyle(1));
    cancel->Action().Add([this](v7Controls::Button&) { CancelButtonPressed(); });
    mAccountsPanel = std::make_shared<SocialAccountsPanel>(mFacebook);
    AddChild(mAccountsPanel);
    // The list ends above the buttons' row: the panel is as high as the popup's body leaves.
    mAccountsPanel->Reposition({5, 80, 300, kHeight - 80 - 10});
    mCommentLabel = std::make_shared<FlatUILabel>("", 12, "");
    AddChild(mCommentLabel);
    mCommentLabel->SetText(CommentLabelText);
    mCommentLabel->SetTextColor(kLabelColor);
    mCommentLabel->Reposition({300, 435, 0, 0});
    mCommentEditBox = std::make_shared<FlatUIMultiLineTextField>();
    AddChild(mCommentEditBox);
    mCommentEditBox->Reposition({300, 455, 500, 80});
    mCommentEditBox->SetAlignment(FlatUIMultiLineTextField::TextAlignment::Left);
    mCommentEditBox->SetTextSize(14);
    mCommentEditBox->SetText(kDefaultComment);
}

platform::Rect PostToFacebookPopup::PreviewRect(int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return {};
    const double byHeight = 330.0 / pictureHeight;
    const double byWidth = 490.0 / pictureWidth;
    const double scale = byHeight < byWidth ? byHeight : byWidth;
    const int w = platform::TruncateToInt32(pictureWidth * scale);
    const int h = platform::TruncateToInt32(pictureHeight * scale);
    return {platform::TruncateToInt32(250.0 - w / 2.0 + 300), platform::TruncateToInt32(170.0 - h / 2.0 + 85),
            w, h};
}

std::string PostToFacebookPopup::NextLoadingStep(const std::string& current) {
    if (current == kLoading)
        return kLoading1;
    if (current == kLoading1)
        return kLoading2;
    if (current == kLoading2)
        return kLoading3;
    return kLoading;
}

void PostToFacebookPopup::PanelPaint(IGraphicsContext& g) {
    if (!mInitialized) {
        mInitialized = true;
        mInitTimer.SetMode(platform::Timer::Mode::Single);
    }
    g.SetForeColor(0xEDEEF1);
    g.FillRect(kPreviewBox.Left, kPreviewBox.Top, kPreviewBox.Width, kPreviewBox.Height);
    g.SetForeColor(0x000000);
    g.DrawRect(kPreviewBox.Left - 1, kPreviewBox.Top - 1, kPreviewBox.Width + 2, kPreviewBox.Height + 2);
    if (mImageToShare) {
        const auto box = PreviewRect(mImageToShare->Width(), mImageToShare->Height());
        g.DrawPicture(*mImageToShare, box.Left, box.Top, box.Width, box.Height, 0, 0, mImageToShare->Width(),
                      mImageToShare->Height());
        g.SetForeColor(0x000000);
        g.DrawRect(box.Left - 1, box.Top - 1, box.Width + 2, box.Height + 2);
        return;
    }
    g.SetForeColor(0x555555);
    g.SetTextFont("");
    g.SetTextSize(36);
    g.DrawString(mLoadingIndicator, 475, 320);
}

void PostToFacebookPopup::LoadAccountsAndPicture() {
    const auto cursor = MouseCursor();
    mCommentEditBox->SetHasFocus(true);
    SetMouseCursor(platform::MouseCursor::Wait);
    mInitTimer.SetMode(platform::Timer::Mode::Off);
    try {
        mFacebook->Initialize();
        mAccountsPanel->BuildAccountsList();
    } catch (const std::exception& error) {
        AppLog::Error(this, error.what());
        SetMouseCursor(cursor);
        platform::Dialogs().ShowMessage(kCouldNotRetrieveAccounts);
        Close();
        return;
    }
    try {
        mImageToShare = mGetImageToShare ? mGetImageToShare() : nullptr;
    } catch (const std::exception& error) {
        AppLog::Error(this, std::string("The picture to share could not be made: ") + error.what());
        mImageToShare = nullptr;
    }
    if (mImageToShare)
        mLoadAnimationTimer.SetMode(platform::Timer::Mode::Off);
    SetMouseCursor(cursor);
    Invalidate();
}

void PostToFacebookPopup::PostButtonPressed() {
    if (!mFacebook->HasShareTargets()) {
        platform::Dialogs().ShowMessage(kNoAccountsSelected);
        return;
    }
    ValueDictionary.SetValue("action", std::string("post"));
    mSocialOps->Comment = mCommentEditBox->Text();
    mSocialOps->Image = mImageToShare;
    mSocialOps->Facebook = mFacebook;
    SocialOpsWorker::Start(mSocialOps);
    Close();
}

void PostToFacebookPopup::CancelButtonPressed() {
    ValueDictionary.SetValue("action", std::string("cancel"));
    Close();
}
