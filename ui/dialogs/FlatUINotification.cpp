#include "ui/dialogs/FlatUINotification.h"

#include "core/extensions/PictureExtensions.h"
#include "core/extensions/TextPictures.h"
#include "core/types/FException.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/widgets/FlatUILabel.h"

#include <algorithm>

namespace {

constexpr platform::Colour kBoxColour = 0x000000;
constexpr platform::Colour kTextColour = 0xFFFFFF;
constexpr int kTextWidth = FlatUINotification::kWidth - 3 * FlatUINotification::kPadding;
constexpr int kCornerArc = 20;
// An elapsed time long enough for any notification to reach its place in one step.
constexpr double kArriveAtOnce = 10'000'000;

double Now() {
    return static_cast<double>(platform::Clock().Microseconds());
}

} // namespace

FlatUINotification::FlatUINotification(const std::string& message, double seconds)
    : mLabel(std::make_shared<FlatUILabel>(message, 12, "")), mExpiration(Now() + seconds * 1'000'000) {
    mLabel->SetFontSize(kTextSize);
    mLabel->SetLeft(kPadding);
    mLabel->SetTop(kPadding);
    mLabel->SetTextColor(kTextColour);
    mLabel->SetWidth(kTextWidth);
    mLabel->SetMultiline(true);
    mLabel->SetVerticalAlign(FlatUILabel::VerticalAlignment::Top);
    mLabel->ResizeToText();
    SetWidth(kWidth);
    SetHeight(mLabel->Height() + 2 * kPadding);
    SetWantsTicks(true);
}

const std::string& FlatUINotification::Message() const {
    return mLabel->Text();
}

void FlatUINotification::Event_Open() {
    mRenderedNotification = platform::Picture::Create(std::max(Width(), 1), std::max(Height(), 1));
    const auto graphics = mRenderedNotification->Graphics();
    graphics->SetForeColor(kBoxColour);
    graphics->FillRoundRect(0, 0, Width(), Height(), kCornerArc, kCornerArc);
    const auto context = Extensions::ToGraphicsContext(graphics);
    mLabel->Draw(*context->Clip(mLabel->Left(), mLabel->Top(), mLabel->Width(), mLabel->Height()));
    PositionNotification(kArriveAtOnce);
}

void FlatUINotification::PositionNotification(double elapsed) {
    const auto parent = Parent();
    if (!parent)
        throw FException("A notification has no parent to be placed in");
    int base = parent->Height() - kPadding;
    for (const auto& child : parent->Children()) {
        if (child.get() == this)
            break;
        if (dynamic_cast<const FlatUINotification*>(child.get()))
            base = child->Top();
    }
    SetLeft(parent->Width() - Width() - 2 * kPadding);
    const int target = base - Height() - kPadding;
    const int step = platform::TruncateToInt32(elapsed * kSpeed);
    if (step < target - Top())
        SetTop(Top() + step);
    else if (step < Top() - target)
        SetTop(Top() - step);
    else
        SetTop(target);
    mOpacity = std::min(kMaximumOpacity, (mExpiration - Now()) * kMaximumOpacity / kFadeTime);
}

void FlatUINotification::Event_Tick(double dt) {
    if (mExpiration < Now()) {
        Close();
        return;
    }
    PositionNotification(dt);
    Invalidate();
}

void FlatUINotification::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    if (!mRenderedNotification)
        return;
    auto faded = platform::Picture::Create(mRenderedNotification->Width(), mRenderedNotification->Height());
    faded->Graphics()->DrawPicture(*mRenderedNotification, 0, 0);
    Extensions::SetOpacity(faded, std::clamp(mOpacity, 0.0, 1.0));
    g.DrawPicture(*faded, 0, 0, -1, -1, 0, 0, -1, -1);
}
