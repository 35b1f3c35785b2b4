#include "online/update/DownloadWindow.h"

#include "core/log/AppLog.h"
#include "core/types/TextCompare.h"
#include "platform/SurfaceControl.h"
#include "platform/SurfaceHost.h"
#include "platform/Window.h"
#include "ui/core/FlatUIObject.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/theme/UITheme.h"

#include <algorithm>

namespace DownloadWindow {
namespace {

constexpr platform::Rect kLabelBounds{20, 12, 351, 19};
constexpr platform::Rect kProgressBounds{20, 34, 351, 20};
constexpr platform::Rect kButtonBounds{121, 66, 150, 20};

// The window's three controls, drawn as one object: the label, a plain progress bar and the
// push button, which acts on a release inside it and on the Escape key.
class DownloadPanel final : public FlatUIObject {
public:
    explicit DownloadPanel(std::weak_ptr<DownloadWindow> window) : mWindow(std::move(window)) {}

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) override {
        const auto window = mWindow.lock();
        if (!window)
            return;
        g.SetForeColor(0xECECEC);
        g.FillRect(0, 0, Width(), Height());

        g.SetForeColor(0x000000);
        g.DrawString(window->LabelText(), kLabelBounds.Left, kLabelBounds.Top + g.TextAscent(), 0, true);

        const auto& bar = kProgressBounds;
        g.SetForeColor(0xE0E0E0);
        g.FillRect(bar.Left, bar.Top, bar.Width, bar.Height);
        const int maximum = std::max(window->ProgressMaximum(), 1);
        const int filled = (bar.Width - 2) * std::clamp(window->ProgressValue(), 0, maximum) / maximum;
        g.SetForeColor(UITheme::Blue);
        g.FillRect(bar.Left + 1, bar.Top + 1, filled, bar.Height - 2);
        g.SetForeColor(0xA0A0A0);
        g.DrawRect(bar.Left, bar.Top, bar.Width, bar.Height);

        const auto& button = kButtonBounds;
        g.SetForeColor(mPressed ? 0xC0C0C0 : 0xF8F8F8);
        g.FillRect(button.Left, button.Top, button.Width, button.Height);
        g.SetForeColor(0x909090);
        g.DrawRect(button.Left, button.Top, button.Width, button.Height);
        g.SetForeColor(0x000000);
        const std::string& caption = window->ButtonCaption();
        const int captionLeft = button.Left + (button.Width - int(g.StringWidth(caption))) / 2;
        const int baseline = button.Top + (button.Height - g.TextHeight()) / 2 + g.TextAscent();
        g.DrawString(caption, std::max(captionLeft, button.Left), baseline, 0, true);
    }

    bool Event_MouseDown(const MouseEvent& e) override {
        mPressed = kButtonBounds.Contains(e.Position);
        Invalidate();
        return mPressed;
    }

    void Event_MouseUp(const MouseEvent& e) override {
        const bool act = mPressed && kButtonBounds.Contains(e.Position);
        mPressed = false;
        Invalidate();
        if (act)
            Press();
    }

    bool Event_KeyDown(const KeyEvent& e) override {
        if (e.Key != std::string(1, platform::KeyCodes::kEscape))
            return false;
        Press();
        return true;
    }

private:
    void Press() {
        if (const auto window = mWindow.lock())
            window->FinishedButton_Action();
    }

    std::weak_ptr<DownloadWindow> mWindow;
    bool mPressed = false;
};

} // namespace

class DownloadWindow::Controls {
public:
    explicit Controls(const std::shared_ptr<DownloadWindow>& owner) {
        window.SetTitle(kDownloadProgress);
        window.Resize(kWidth, kHeight);
        window.SetFixedContentSize(kWidth, kHeight);
        root = FlatUIRoot::FlatUIRoot::Create(std::make_unique<platform::SurfaceControl>());
        root->Host().EmbedWithin(window, {0, 0, kWidth, kHeight});
        panel = std::make_shared<DownloadPanel>(owner);
        panel->Reposition({0, 0, kWidth, kHeight});
        root->AddChild(panel);
    }

    platform::Window window;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
    std::shared_ptr<DownloadPanel> panel;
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
        mControls->panel->Invalidate();
}

} // namespace DownloadWindow
