#include "ui/styled/DropDownShadow.h"

#include "core/types/FException.h"
#include "ui/styled/DropDownContent.h"

namespace v7Controls::DropDown {
namespace {

// Black at falling transparencies: the body, the lighter rim, the darker band below the content.
constexpr platform::Colour kBodyColor = 0xD0000000;
constexpr platform::Colour kRimColor = 0xF0000000;
constexpr platform::Colour kLowerBandColor = 0xE8000000;

} // namespace

void DropShadow::AddContent(const std::shared_ptr<Content>& content) {
    mContent = content;
    ResyncToContent();
}

void DropShadow::ResyncToContent() {
    const auto content = mContent.lock();
    if (!content)
        throw FException("The drop shadow has no content to follow");
    Surround(*content);
}

void DropShadow::Surround(const FlatUIObject& content) {
    Reposition({content.Left() - 2, content.Top() - 2, content.Width() + 4, content.Height() + 6});
}

void DropShadow::Event_Close() {
    mContent.reset();
}

void DropShadow::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    const int w = Width();
    const int h = Height();
    g.SetForeColor(kBodyColor);
    g.FillRect(1, 1, w - 2, h - 4);
    g.SetForeColor(kRimColor);
    g.DrawLine(0, 1, 0, h - 4);
    g.DrawLine(w - 1, 1, w - 1, h - 4);
    g.DrawLine(1, 0, w - 2, 0);
    g.DrawLine(1, h - 3, w - 2, h - 3);
    g.SetForeColor(kLowerBandColor);
    g.FillRect(1, h - 4, w - 2, 3);
}

} // namespace v7Controls::DropDown
