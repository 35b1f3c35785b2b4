#pragma once
// A transient message that a tree's top object shows in front of everything
// (FlatUIObject::FireNotification): a dark 450-pixel-wide panel with the message in
// white, at the bottom right of its parent, which closes itself once its time has passed.
#include "ui/core/FlatUIObject.h"

#include <cstdint>
#include <string>

class FlatUINotification : public FlatUIObject {
public:
    inline static constexpr int kWidth = 450;
    inline static constexpr int kPadding = 20;
    inline static constexpr double kTextSize = 18;

    // Shown for `seconds` from now (the platform clock).
    FlatUINotification(std::string message, double seconds);

    const std::string& Message() const { return mMessage; }
    // Microseconds of the platform clock after which the notification closes.
    std::int64_t Expiration() const { return mExpiration; }

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_Tick(double dt) override;

private:
    std::string mMessage;
    std::int64_t mExpiration = 0;
};
