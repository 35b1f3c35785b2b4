#pragma once
// A 20 x 20 information button under the pointing hand that opens its Link, a page of the maker's
// tutorials, in the user's browser when clicked. Only web addresses (http and https) are opened:
// any other address, or none, makes a click do nothing.
#include "ui/styled/Button.h"
#include "ui/styled/InfoButtonStyle.h"

#include <memory>
#include <string>

namespace v7Controls {

class InfoButton : public Button {
public:
    static constexpr int kSize = 20;

    InfoButton(std::shared_ptr<InfoButtonStyle> style, std::string link);
    InfoButton(InfoButtonStyle::ColorSetting setting, std::string link);

    const std::string& Link() const { return mLink; }
    void SetLink(std::string link) { mLink = std::move(link); }

protected:
    void Event_Action() override;

private:
    std::string mLink;
};

} // namespace v7Controls
