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
// A failure shows its reason under the rows and leaves only cancelling or going back.
#include "ordering/galleryorder/GDExportStep.h"
#include "platform/Timer.h"
#include "ui/controls/VerifyTaskList.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class Dictionary;
class FlatUILabel;
class Task;

class GDExportVerify : public GDExportStep {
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
        "The folder for the order's files could not be made. Please cancel export and check the free space "
        "of your disk.";
    inline static constexpr const char* kFailureKey = "Failure";
    static constexpr int kTimerPeriod = 15;
    static constexpr platform::Colour kPanelColor = 0xB3B3B3;

    GDExportVerify(std::shared_ptr<GD::Data::GalleryData> gallery, std::shared_ptr<GalleryOrder> order,
                   std::shared_ptr<const GalleryOrderServices> services);
    ~GDExportVerify() override;

    const std::vector<std::shared_ptr<VerifyTaskEntry>>& Tasks() const { return mTasks.Rows(); }
    const std::string& FailureReason() const { return mFailureReason; }
    const std::shared_ptr<FlatUILabel>& ErrorMessage() const { return mErrorMessage; }
    const std::shared_ptr<FlatUIObject>& VerifyPanel() const { return mVerifyPanel; }

    // One tick of the step's timer: starts the next waiting check, shows a failure and, once every
    // check passed, moves the wizard on.
    void NextTask();

    // The lab check, on its task's thread: whether the service has the lab as a partner.
    static std::shared_ptr<Dictionary> VerifyCompany(const std::string& vendorId,
                                                     const std::string& vendorName);

protected:
    void Event_Open() override;
    void Event_Closed() override;

private:
    struct OrderHandoff;

    void AddVerifyPanel();
    void AddTask(const std::string& caption);
    VerifyTaskEntry::TaskRunEvent PrepareJob(std::size_t index);
    std::shared_ptr<Dictionary> ApplyResult(std::size_t index, const std::shared_ptr<Dictionary>& values);
    // The order's findings taken into the order; the failure, or empty.
    std::string TakeOrder();
    // Cancels an order the service made that nobody took.
    void DropUntakenOrder();

    VerifyTaskList mTasks{[this](std::size_t index) { return PrepareJob(index); },
                          [this](std::size_t index, const std::shared_ptr<Dictionary>& values) {
                              return ApplyResult(index, values);
                          }};
    std::shared_ptr<FlatUIObject> mVerifyPanel;
    std::shared_ptr<FlatUILabel> mErrorMessage;
    std::string mFailureReason;
    platform::Timer mNextTaskTimer;
    std::shared_ptr<OrderHandoff> mHandoff;
};
