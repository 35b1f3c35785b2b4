#pragma once
// The desktop clipboard's plain text. Tests install a clipboard of their own, so that no test
// reads or overwrites the desktop's. Main thread, with the GUI application.
#include <memory>
#include <string>

namespace platform {

class IClipboard {
public:
    virtual ~IClipboard() = default;
    virtual bool HasText() const = 0;
    // Empty when the clipboard holds no text.
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

IClipboard& Clipboard();
// Installs the clipboard to use; nullptr restores the desktop's.
void SetClipboard(std::shared_ptr<IClipboard> clipboard);

} // namespace platform
