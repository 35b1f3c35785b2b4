#pragma once
// A small modal window that downloads one file over HTTPS into memory, showing a text, a
// progress bar and one button. It follows redirects itself, at most 19 of them and only to
// https addresses on its allowed hosts; the body of the final successful answer is kept in Data
// for its creator, who reads it once the window has closed. The window never writes a file.
//
// Its states: downloading (after StartDownload; a followed redirect keeps it), succeeded (an
// answer with status 200 to 299 and a body), failed (any other answer, a refused redirect, the
// redirect limit or a transfer error) and closed (the button or the close box, from any state).
// After success or failure nothing more is requested.
//
// Made with Create; main thread only. The transfer's notifications arrive through the event
// loop, also while the window is shown modally.
#include "online/update/SimpleUpdater.h"
#include "platform/Geometry.h"
#include "platform/HTTPSecureSocket.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Window;
}

namespace DownloadWindow {

inline constexpr const char* kButtonCancelText = "Cancel";
inline constexpr const char* kButtonOKText = "OK";
inline constexpr const char* kDownloadingText = "Downloading...";
inline constexpr const char* kDownloadProgress = "Download Progress";
inline constexpr const char* kErrorText = "The download was unsuccessful.";
inline constexpr const char* kFinishedText = "Download complete.";

class DownloadWindow : public SimpleUpdater::IInstallerDownload,
                       public std::enable_shared_from_this<DownloadWindow> {
public:
    inline static constexpr int kWidth = IInstallerDownload::kWidth;
    inline static constexpr int kHeight = IInstallerDownload::kHeight;
    inline static constexpr int kProgressMaximum = 100;
    // The redirect answer that reaches this count ends the download as failed.
    inline static constexpr int kRedirectLimit = 20;
    // The body is held in memory; a larger installer is refused.
    inline static constexpr std::uint64_t kMaxDownloadBytes = 1ull << 30;

    // The window for `url`, with the default texts; not shown yet. Its allowed hosts are the
    // host of `url` until SetAllowedHosts says otherwise.
    static std::shared_ptr<DownloadWindow> Create(const std::string& url);
    ~DownloadWindow();
    DownloadWindow(const DownloadWindow&) = delete;
    DownloadWindow& operator=(const DownloadWindow&) = delete;

    // --- The texts, set by the creator before StartDownload --------------------------------------

    // The button's caption after a failed download.
    const std::string& ButtonCancelText() const { return mButtonCancelText; }
    void SetButtonCancelText(std::string text) override { mButtonCancelText = std::move(text); }
    // The button's caption after a successful download.
    const std::string& ButtonOKText() const { return mButtonOKText; }
    void SetButtonOKText(std::string text) override { mButtonOKText = std::move(text); }
    // The label while the download runs.
    const std::string& DownloadingText() const { return mDownloadingText; }
    void SetDownloadingText(std::string text) override { mDownloadingText = std::move(text); }
    // The label after a failed download (followed by the transfer's own error, when it had one).
    const std::string& ErrorText() const { return mErrorText; }
    void SetErrorText(std::string text) override { mErrorText = std::move(text); }
    // The label after a successful download.
    const std::string& FinishedText() const { return mFinishedText; }
    void SetFinishedText(std::string text) { mFinishedText = std::move(text); }

    const std::string& DownloadURL() const { return mDownloadURL; }
    // The hosts (letter case ignored) the download and its redirects may go to.
    const std::vector<std::string>& AllowedHosts() const { return mAllowedHosts; }
    void SetAllowedHosts(std::vector<std::string> hosts) override;

    // --- Running ----------------------------------------------------------------------------------

    // Shows the downloading text, the empty bar and the cancel caption, and sends the request.
    // The creator calls it once, before showing the window.
    void StartDownload() override;
    // Shows the window at `position` (screen pixels) in front of the program's other windows and
    // returns once it has closed. Needs the GUI application.
    void ShowModal(platform::Point position) override;

    // The bytes of the downloaded file; empty when the download failed, was cancelled or never
    // finished. Written once, by a successful answer.
    const std::string& Data() const override { return mData; }
    int RedirectCount() const { return mRedirectCount; }
    bool IsClosed() const { return mClosed; }

    // What the controls show.
    const std::string& LabelText() const { return mLabelText; }
    int ProgressValue() const { return mProgressValue; }
    int ProgressMaximum() const { return mProgressMaximum; }
    const std::string& ButtonCaption() const { return mButtonCaption; }

    // --- The transfer's notifications and the button ---------------------------------------------

    void SecureSocket_ReceiveProgress(std::uint64_t bytesReceived, std::uint64_t totalBytes);
    // One complete answer of the request sent last.
    void SecureSocket_PageReceived(const std::string& address, int httpStatus,
                                   const std::optional<platform::InternetHeaders>& headers, std::string body);
    // The request ended without a complete answer.
    void SecureSocket_Error(int errorCode, const std::string& errorText);
    // Abandons any transfer still running and closes the window; the close box does the same.
    void FinishedButton_Action();

private:
    explicit DownloadWindow(std::string url);

    class Controls;
    void Send(const std::string& url);
    // Why the address may not be requested, or empty when it may.
    std::string RefusalOf(const std::string& url) const;
    void Fail(int httpStatus, int errorCode, const std::string& reason);
    void Changed();

    std::string mButtonCancelText = kButtonCancelText;
    std::string mButtonOKText = kButtonOKText;
    std::string mData;
    std::string mDownloadingText = kDownloadingText;
    std::string mDownloadURL;
    std::string mErrorText;
    std::string mFinishedText = kFinishedText;
    int mRedirectCount = 0;

    std::vector<std::string> mAllowedHosts;
    bool mFinished = false; // succeeded or failed: nothing more is requested
    bool mClosed = false;
    std::string mLabelText = kErrorText;
    int mProgressValue = 0;
    int mProgressMaximum = kProgressMaximum;
    std::string mButtonCaption = "ButtonText Here";

    std::shared_ptr<platform::HTTPRequestHandle> mTransfer;
    std::unique_ptr<Controls> mControls; // while shown
};

} // namespace DownloadWindow
