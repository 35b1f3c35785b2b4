#pragma once
// A short message in a dark rounded box at the bottom right of a tree's top object
// (FlatUIObject::FireNotification adds it there). It stays for a given number of seconds, fades
// out during its last half second and closes itself. Notifications stack upwards 20 pixels apart
// and glide down, 0.3 pixels a millisecond, into the gap an earlier one leaves. It takes no input.
//
// The box is rendered once, when the notification opens; its text cannot change afterwards.
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <string>

class FlatUILabel;

class FlatUINotification : public FlatUIObject {
public:
    inline static constexpr int kWidth = 450;
    inline static constexpr int kPadding = 20;
    inline static constexpr double kTextSize = 18;
    // The box is never more opaque than this.
    inline static constexpr double kMaximumOpacity = 0.7;
    // The fading takes the last half second, in microseconds.
    inline static constexpr double kFadeTime = 500'000;
    // Pixels a millisecond that a notification moves toward its place.
    inline static constexpr double kSpeed = 0.3;

    // Shown for `seconds` from now (the platform clock); 450 wide and as high as the message
    // wrapped to 390 pixels, with 20 pixels around it.
    FlatUINotification(const std::string& message, double seconds);

    const std::string& Message() const;
    // Lays out and draws the message; not a child of the notification.
    const std::shared_ptr<FlatUILabel>& Label() const { return mLabel; }
    // The box with its text, made at the opening.
    const std::shared_ptr<platform::Picture>& RenderedNotification() const { return mRenderedNotification; }
    // Microseconds of the platform clock after which the notification closes.
    double Expiration() const { return mExpiration; }
    // 0 to 0.7: the fraction of opacity the box is drawn at.
    double Opacity() const { return mOpacity; }

    // Moves toward the notification's place, above the last notification added before it to the
    // same parent (or 20 pixels above the parent's bottom edge), by at most `elapsed`
    // milliseconds' travel, and fades by the time left. Raises FException without a parent.
    virtual void PositionNotification(double elapsed);

protected:
    // Renders the box and puts the notification at its place at once.
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    // Closes once the time is up (strictly after it); otherwise moves, fades and repaints.
    void Event_Tick(double dt) override;

private:
    std::shared_ptr<FlatUILabel> mLabel;
    std::shared_ptr<platform::Picture> mRenderedNotification;
    double mExpiration = 0;
    double mOpacity = kMaximumOpacity;
};
