#pragma once
// The strip under the music list of the slideshow options: it recommends a music-licensing
// service with its icon and a discount code, and opens the service's site in the web browser when
// clicked (a press inside it and the release anywhere). The service's name and address are
// installation settings ("music.licensing.name", "music.licensing.site"); only an https address
// is opened. While the pointer is over it the drop-down keeps its list open and takes no row.
// Main thread only.
#include "ui/lists/FlatUIControl.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Picture;
}

class AudioSelectionFooter : public FlatUIControl {
public:
    inline static constexpr const char* kServiceNameSetting = "music.licensing.name";
    inline static constexpr const char* kServiceSiteSetting = "music.licensing.site";
    inline static constexpr const char* kDefaultServiceName = "Kelpo Music";
    inline static constexpr const char* kDefaultServiceSite = "https://music.orvixsoftware.com";
    inline static constexpr int kFooterHeight = 110;
    inline static constexpr platform::Colour kFillColor = 0xDAA0C8;
    inline static constexpr platform::Colour kTextColor = 0x555555;

    explicit AudioSelectionFooter(std::shared_ptr<platform::Picture> icon);

    // The recommendation with the service's name.
    static std::string Text();
    // The address opened: the setting when it is an https address, else none.
    static std::optional<std::string> SiteAddress();

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_MouseEnter(const MouseEvent& e) override;
    void Event_MouseExit() override;
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseUp(const MouseEvent& e) override;

private:
    std::shared_ptr<platform::Picture> mIcon;
    std::optional<platform::MouseCursor> mMouseCache;
};
