#include "platform/WebBrowser.h"

#include <QDesktopServices>
#include <QUrl>

#include <mutex>

namespace platform {
namespace {
std::mutex gMutex;
std::function<void(const std::string&)> gHandler;
} // namespace

void ShowURL(const std::string& url) {
    std::function<void(const std::string&)> handler;
    {
        std::lock_guard lock(gMutex);
        handler = gHandler;
    }
    if (handler) {
        handler(url);
        return;
    }
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

void SetURLHandlerForTesting(std::function<void(const std::string&)> handler) {
    std::lock_guard lock(gMutex);
    gHandler = std::move(handler);
}

} // namespace platform
