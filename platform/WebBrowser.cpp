#include "platform/WebBrowser.h"

#include <QDesktopServices>
#include <QUrl>

#include <mutex>

namespace platform {
namespace {
std::mutex gBrowserMutex;
std::function<void(const std::string&)> gBrowserHandler;
} // namespace

void ShowURL(const std::string& url) {
    std::function<void(const std::string&)> handler;
    {
        std::lock_guard lock(gBrowserMutex);
        handler = gBrowserHandler;
    }
    if (handler) {
        handler(url);
        return;
    }
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

void SetURLHandlerForTesting(std::function<void(const std::string&)> handler) {
    std::lock_guard lock(gBrowserMutex);
    gBrowserHandler = std::move(handler);
}

} // namespace platform
