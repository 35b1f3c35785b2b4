#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {
namespace {

class DesktopClipboard final : public IClipboard {
public:
    bool HasText() const override {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data && data->hasText();
    }
    std::string Text() const override { return QGuiApplication::clipboard()->text().toStdString(); }
    void SetText(const std::string& text) override {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    }
};

std::shared_ptr<IClipboard> gClipboard;

} // namespace

IClipboard& Clipboard() {
    static DesktopClipboard desktop;
    return gClipboard ? *gClipboard : static_cast<IClipboard&>(desktop);
}

void SetClipboard(std::shared_ptr<IClipboard> clipboard) {
    gClipboard = std::move(clipboard);
}

} // namespace platform
