#include "ordering/update/DownloadWindow.h"

#include "core/log/AppLog.h"
#include "core/types/TextCompare.h"
#include "platform/SurfaceControl.h"
#include "platform/SurfaceHost.h"
#include "platform/Window.h"
#include "ui/controls/FlatUIProgressBar.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/widgets/FlatUIDialogPane.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIPushButton.h"

#include <algorithm>

namespace DownloadWindow {
namespace {

constexpr platform::Rect kLabelBounds{20, 12, 351, 19};
constexpr platform::Rect kProgressBounds{20, 34, 351, 20};
constexpr platform::Rect kButtonBounds{121, 66, 150, 20};

} // namespace

// The window's controls: the label, the bar and the push button on a pane that gives Escape to
// the button.
class DownloadWindow::Controls {
public:
    explicit Controls(const std::shared_ptr<DownloadWindow>& owner) {
        window.SetTitle(kDownloadProgress);
        window.Resize(kWidth, kHeight);
        window.SetFixedContentSize(kWidth, kHeight);
        root = FlatUIRoot::FlatUIRoot::Create(std::make_unique<platform::SurfaceControl>());
        root->Host().EmbedWithin(window, {0, 0, kWidth, kHeight});
        pane = std::make_shared<FlatUIDialogPane>();
        pane->SetBackColor(0xECECEC);
        pane->Reposition({0, 0, kWidth, kHeight});
        root->AddChild(pane);

        label = std::make_shared<FlatUILabel>();
        label->SetMultiline(true);
        label->SetVerticalAlign(FlatUILabel::VerticalAlignment::Top);
        pane->AddChild(label);
        bar = std::make_shared<FlatUIProgressBar>();
        bar->Reposition(kProgressBounds);
        pane->AddChild(bar);
        button = std::make_shared<FlatUIPushButton>(owner->ButtonCaption());
        button->Reposition(kButtonBounds);
        button->Action().Add([weak = std::weak_ptr<DownloadWindow>(owner)](FlatUIPushButton&) {
            if (const auto window = weak.lock())
                window->FinishedButton_Action();
        });
        pane->AddChild(button);
        pane->SetCancelButton(button);
        Show(*owner);
    }

    // The owner's texts and progress onto the controls.
    void Show(const DownloadWindow& owner) {
        label->SetText(owner.LabelText());
        // A longer text wraps inside the label's place rather than growing it.
        label->Reposition(kLabelBounds);
        bar->SetMaximum(owner.ProgressMaximum());
        bar->SetValue(owner.ProgressValue());
        button->SetText(owner.ButtonCaption());
        pane->Invalidate();
    }

    platform::Window window;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
    std::shared_ptr<FlatUIDialogPane> pane;
    std::shared_ptr<FlatUILabel> label;
    std::shared_ptr<FlatUIProgressBar> bar;
    std::shared_ptr<FlatUIPushButton> button;
};

std::shared_ptr<DownloadWindow> DownloadWindow::Create(const std::string& url) {
    return std::shared_ptr<DownloadWindow>(new DownloadWindow(url));
}

DownloadWindow::DownloadWindow(std::string url) : mDownloadURL(std::move(url)) {
    if (const auto parts = platform::ParseURL(mDownloadURL))
        mAllowedHosts.push_back(parts->Host);
}

DownloadWindow::~DownloadWindow() {
    if (mTransfer)
        mTransfer->Abandon();
}

void DownloadWindow::SetAllowedHosts(std::vector<std::string> hosts) {
    mAllowedHosts = std::move(hosts);
}

void DownloadWindow::StartDownload() {
    mLabelText = mDownloadingText;
    mProgressValue = 0;
    mProgressMaximum = kProgressMaximum;
    mButtonCaption = kButtonCancelText;
    Changed();
    Send(mDownloadURL);
}

void DownloadWindow::ShowModal(platform::Point position) {
    if (mClosed)
        return;
    mControls = std::make_unique<Controls>(shared_from_this());
    // The close box ends the dialog as the button does.
    mControls->window.OnClosed = [weak = weak_from_this()] {
        if (const auto self = weak.lock())
            self->FinishedButton_Action();
    };
    mControls->window.Move(position.X, position.Y);
    mControls->window.ShowModal();
    mControls.reset();
}

std::string DownloadWindow::RefusalOf(const std::string& url) const {
    const auto parts = platform::ParseURL(url);
    if (!parts || parts->Scheme != "https")
        return "not an https address: " + url;
    const bool allowed =
        std::any_of(mAllowedHosts.begin(), mAllowedHosts.end(),
                    [&](const std::string& host) { return EqualsIgnoringCase(host, parts->Host); });
    if (!allowed)
        return "host not allowed: " + parts->Host;
    return {};
}

void DownloadWindow::Send(const std::string& url) {
    if (const std::string refusal = RefusalOf(url); !refusal.empty()) {
        Fail(0, 0, refusal);
        return;
    }
    platform::HTTPLimits limits;
    limits.MaxReplyBytes = kMaxDownloadBytes;
    // No time-out: a stalled server leaves the window waiting for the user's button.
    limits.DeadlineSeconds = 0;
    const std::weak_ptr<DownloadWindow> weak = weak_from_this();
    mTransfer = platform::GetAsync(
        url, {}, 0, limits,
        [weak](platform::HTTPProgress progress) {
            if (const auto self = weak.lock())
                self->SecureSocket_ReceiveProgress(progress.Received, progress.Total);
        },
        [weak, url](platform::HTTPResult result) {
            const auto self = weak.lock();
            if (!self)
                return;
            if (!result.Error.empty())
                self->SecureSocket_Error(result.ErrorCode, result.Error);
            else
                self->SecureSocket_PageReceived(url, result.Status, result.Headers, std::move(result.Body));
        });
}

void DownloadWindow::SecureSocket_ReceiveProgress(std::uint64_t bytesReceived, std::uint64_t totalBytes) {
    if (mProgressValue == mProgressMaximum || totalBytes == 0)
        return;
    const double share = double(std::min(bytesReceived, totalBytes)) / double(totalBytes);
    mProgressValue = int(share * kProgressMaximum);
    Changed();
}

void DownloadWindow::SecureSocket_PageReceived(const std::string& /*address*/, int httpStatus,
                                               const std::optional<platform::InternetHeaders>& headers,
                                               std::string body) {
    if (mFinished)
        return;
    mTransfer.reset();
    if (httpStatus >= 300 && httpStatus <= 399 && headers) {
        ++mRedirectCount;
        if (mRedirectCount >= kRedirectLimit) {
            AppLog::Error(this, "Too many redirects in updater");
            Fail(httpStatus, 0, {});
            return;
        }
        // A redirect without a place to go leaves the download waiting for the user's button.
        if (const std::string location = headers->Value("Location"); !location.empty())
            Send(location);
        return;
    }
    if (httpStatus >= 200 && httpStatus <= 299 && !body.empty()) {
        mFinished = true;
        mProgressValue = mProgressMaximum;
        mButtonCaption = mButtonOKText;
        mLabelText = mFinishedText;
        mData = std::move(body);
        Changed();
        return;
    }
    Fail(httpStatus, 0, {});
}

void DownloadWindow::SecureSocket_Error(int errorCode, const std::string& errorText) {
    if (mFinished)
        return;
    mTransfer.reset();
    AppLog::Error(this, "SecureSocket failed with error code " + std::to_string(errorCode));
    // The transfer is over: the user is told why instead of watching a download that has ended.
    Fail(0, errorCode, errorText);
}

void DownloadWindow::Fail(int httpStatus, int errorCode, const std::string& reason) {
    mFinished = true;
    mButtonCaption = mButtonCancelText;
    mLabelText = mErrorText;
    if (!reason.empty())
        mLabelText += (mLabelText.empty() ? "" : " ") + ("(" + reason + ")");
    AppLog::Error(this, "Download Failed: httpStatus=" + std::to_string(httpStatus) + " LastErrorCore=" +
                            std::to_string(errorCode) + (reason.empty() ? std::string() : " " + reason));
    Changed();
}

void DownloadWindow::FinishedButton_Action() {
    if (mTransfer) {
        mTransfer->Abandon();
        mTransfer.reset();
    }
    if (mClosed)
        return;
    mClosed = true;
    if (mControls)
        mControls->window.Close();
}

void DownloadWindow::Changed() {
    if (mControls)
        mControls->Show(*this);
}

} // namespace DownloadWindow
