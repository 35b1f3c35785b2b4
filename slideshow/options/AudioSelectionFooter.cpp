#include "slideshow/options/AudioSelectionFooter.h"

#include "core/config/InstallationSettings.h"
#include "core/log/AppLog.h"
#include "platform/Picture.h"
#include "platform/WebBrowser.h"

AudioSelectionFooter::AudioSelectionFooter(std::shared_ptr<platform::Picture> icon) : mIcon(std::move(icon)) {
    SetHeight(kFooterHeight);
    SetAbsorbsClick(true);
}

std::string AudioSelectionFooter::Text() {
    return "Looking for the perfect soundtrack? We recommend " +
           InstallationSettings::Value(kServiceNameSetting, kDefaultServiceName) +
           ", the acclaimed music licensing service loved by the world\u2019s top photographers.  Use the "
           "coupon code Kelpo25 to save 10% on your purchase. ";
}

std::optional<std::string> AudioSelectionFooter::SiteAddress() {
    const auto site = InstallationSettings::Value(kServiceSiteSetting, kDefaultServiceSite);
    if (site.rfind("https://", 0) != 0) {
        AppLog::Error("AudioSelectionFooter", "The music licensing site is not an https address: " + site);
        return std::nullopt;
    }
    return site;
}

void AudioSelectionFooter::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& /*areas*/) {
    g.SetForeColor(kFillColor);
    g.FillRect(0, 0, Width(), Height());
    if (mIcon)
        g.DrawPicture(*mIcon, 5, 7, 90, 90, 0, 0, mIcon->Width(), mIcon->Height());
    g.SetForeColor(kTextColor);
    g.SetItalic(true);
    g.SetTextSize(14);
    g.DrawString(Text(), 100, 20, Width() - 105, false);
}

void AudioSelectionFooter::Event_MouseEnter(const MouseEvent& /*e*/) {
    SetIsMouseOver(true);
    mMouseCache = MouseCursor();
    SetMouseCursor(platform::MouseCursor::FingerPointer);
}

void AudioSelectionFooter::Event_MouseExit() {
    SetIsMouseOver(false);
    SetMouseCursor(mMouseCache);
}

bool AudioSelectionFooter::Event_MouseDown(const MouseEvent& /*e*/) {
    return true;
}

void AudioSelectionFooter::Event_MouseUp(const MouseEvent& /*e*/) {
    if (const auto site = SiteAddress())
        platform::ShowURL(*site);
}
