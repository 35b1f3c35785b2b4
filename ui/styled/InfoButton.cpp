#include "ui/styled/InfoButton.h"

#include "platform/HTTPSecureSocket.h"
#include "platform/WebBrowser.h"

namespace v7Controls {

InfoButton::InfoButton(std::shared_ptr<InfoButtonStyle> style, std::string link) : mLink(std::move(link)) {
    SetBaseStyle(std::move(style));
    SetMouseCursor(platform::MouseCursor::FingerPointer);
    SetWidth(kSize);
    SetHeight(kSize);
}

InfoButton::InfoButton(InfoButtonStyle::ColorSetting setting, std::string link)
    : InfoButton(std::make_shared<InfoButtonStyle>(setting), std::move(link)) {}

void InfoButton::Event_Action() {
    // The desktop opens whatever it is handed (a file, a program's own scheme): a link from a
    // caller's data must not become one.
    const auto parts = platform::ParseURL(mLink);
    if (parts && (parts->Scheme == "http" || parts->Scheme == "https"))
        platform::ShowURL(mLink);
}

} // namespace v7Controls
