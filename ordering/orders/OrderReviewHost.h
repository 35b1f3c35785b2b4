#pragma once
// What the upload manager's rows need to show an order's files for review: the windows above the
// upload manager, and the preferences that hold whether the user still wants the information on
// the review of a wall-art order's pictures. The maker of the upload manager hands them down to
// every row.
#include <memory>

class Order;
class SettingsManager;

class IOrderReviewHost {
public:
    virtual ~IOrderReviewHost() = default;
    // The information on the review of a wall-art order's pictures, in a dialog centred on the
    // main window and modal within it.
    virtual void ShowReviewInformation() = 0;
    // The review window of the order's files, with square thumbnails, modal within the main window.
    virtual void ShowOrderReview(const std::shared_ptr<Order>& order) = 0;
};

struct OrderReviewServices {
    // The windows the loupe button opens; none: the button shows nothing.
    std::shared_ptr<IOrderReviewHost> Host;
    // The preferences read before the information is shown; none: it is always shown.
    SettingsManager* Settings = nullptr;
};
