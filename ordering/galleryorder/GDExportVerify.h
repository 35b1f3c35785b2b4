#pragma once
// The verification step of the gallery export and order wizard: its checks shown as rows and run
// one after the other on background tasks, the wizard moving on by itself once all have passed.
// An export has one check, which passes at once; an order first checks that its print lab
// (the order's own lab) takes wall-art orders through the ordering service, then creates the
// order, its lines and its folder on the service.
//
// The checks work on values taken from the order on the main thread before each starts, and
// their findings come back to the main thread with their status, where the order takes them
// before the row shows the status. An order that the service makes after the step was left
// (cancelled, or the user went back) is cancelled on the service, by whichever side sees it last.
// A failure shows its reason under the rows and leaves only cancelling or going back. The page and
// the run of the checks are the ordering wizards' own (OrderVerifyPage); this step says what they
// check.
#include "ordering/galleryorder/GDExportStep.h"
#include "ordering/steps/OrderVerifyPage.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class GDExportVerify : public GDExportStep, private OrderChecks {
public:
    using TaskStatus = VerifyTaskEntry::EnumTaskStatus;

    inline static constexpr const char* kVerifyGallery = "Verify Gallery";
    inline static constexpr const char* kVerifyExport = "Verify Export";
    inline static constexpr const char* kVerifyingSizeData = "Ensuring manufacturer data is up to date";
    inline static constexpr const char* kBeginningOrder = "Syncing with the Orvix Direct server";
    inline static constexpr const char* kNonDirectCompany =
        "Orders for wall art cannot be placed with {0} through Orvix Direct at this time.  Please feel free "
        "to export and order through them directly, or choose an another partner to order through.";
    inline static constexpr const char* kUnableToConnect =
        "Orvix Vuzedido is unable to communicate with the Direct servers. Please verify your Internet "
        "connection and try again layer.";
    inline static constexpr const char* kNoOrderFolder =
        "The folder for the order's files could not be made. Please cancel export and try again once it can "
        "be.";
    inline static constexpr const char* kFailureKey = OrderChecks::kFailureKey;
    static constexpr int kTimerPeriod = OrderVerifyPage::kTimerPeriod;
    static constexpr platform::Colour kPanelColor = OrderVerifyPage::kPanelColor;

    GDExportVerify(std::shared_ptr<GD::Data::GalleryData> gallery, std::shared_ptr<GalleryOrder> order,
                   std::shared_ptr<const GalleryOrderServices> services);
    ~GDExportVerify() override;

    const std::vector<std::shared_ptr<VerifyTaskEntry>>& Tasks() const { return mPage.Tasks(); }
    const std::string& FailureReason() const { return mPage.FailureReason(); }
    const std::shared_ptr<FlatUILabel>& ErrorMessage() const { return mPage.ErrorMessage(); }
    const std::shared_ptr<FlatUIObject>& VerifyPanel() const { return mPage.VerifyPanel(); }

    // One tick of the step's timer: starts the next waiting check, shows a failure and, once every
    // check passed, moves the wizard on.
    void NextTask() { mPage.NextTask(); }

    // The lab check, on its task's thread: whether the service has the lab as a partner.
    static std::shared_ptr<Dictionary> VerifyCompany(const std::string& vendorId,
                                                     const std::string& vendorName);

protected:
    void Event_Open() override;
    void Event_Closed() override;

private:
    struct OrderHandoff;

    Layout ChecksLayout() const override { return {false, 0xFFFFFF}; }
    std::vector<std::string> Captions() const override;
    VerifyTaskEntry::TaskRunEvent PrepareJob(std::size_t index) override;
    std::string Apply(std::size_t index, Dictionary& values) override;
    // The order's findings taken into the order; the failure, or empty.
    std::string TakeOrder();
    // Cancels an order the service made that nobody took.
    void DropUntakenOrder();

    std::shared_ptr<OrderHandoff> mHandoff;
    OrderVerifyPage mPage{*this, *this};
};
