#include "ui/dialogs/FlatUINotification.h"

#include "core/drawing/HostGraphicsContext.h"
#include "platform/Clock.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"

namespace {

constexpr platform::Colour kBoxColour = 0x4C000000; // black at 70 % opacity
constexpr platform::Colour kTextColour = 0xFFFFFF;
constexpr int kTextWidth = FlatUINotification::kWidth - 3 * FlatUINotification::kPadding;

// The message's height wrapped to the text width, measured in the notification's text style.
int MessageHeight(const std::string& message) {
    HostGraphicsContext measure(platform::Picture::Create(1, 1)->Graphics());
    measure.SetTextUnit(FontUnits::Pixel);
    measure.SetTextSize(FlatUINotification::kTextSize);
    return measure.StringHeight(message, kTextWidth);
}

} // namespace

FlatUINotification::FlatUINotification(std::string message, double seconds)
    : mMessage(std::move(message)),
      mExpiration(platform::Clock().Microseconds() + platform::TruncateToInt64(seconds * 1'000'000)) {
    SetWidth(kWidth);
    SetHeight(MessageHeight(mMessage) + 2 * kPadding);
}

void FlatUINotification::Event_Open() {
    if (const auto parent = Parent()) {
        SetLeft(parent->Width() - Width() - 2 * kPadding);
        SetTop(parent->Height() - Height() - 2 * kPadding);
    }
}

void FlatUINotification::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(kBoxColour);
    g.FillRect(0, 0, Width(), Height());
    g.SetForeColor(kTextColour);
    g.SetTextUnit(FontUnits::Pixel);
    g.SetTextSize(kTextSize);
    g.DrawString(mMessage, kPadding, kPadding + g.TextAscent(), kTextWidth);
}

void FlatUINotification::Event_Tick(double) {
    if (mExpiration < platform::Clock().Microseconds())
        Close();
}
