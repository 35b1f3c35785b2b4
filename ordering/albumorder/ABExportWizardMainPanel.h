#pragma once
// The panel of the album ordering wizard, 795 x 475: the step list at the left and the four steps
// beside it, forward only: review, verification (which creates the order on the ordering
// service), print files and upload. It holds the album's choices, taken from the album when the
// panel is made, and the order state the steps share.
//
// The last step's Next ("Upload") disables itself, opens the upload manager and ends the wizard.
// The close box and Escape cancel: the shown step stops its work, and an order already created is
// marked "CANCELLED" on the service (a refusal is reported to the user), unlinked from the album
// and its folder deleted, with the print files written so far. An order that a verification
// still running creates after the cancel is cancelled too.
//
// Made by ABExportWizard. Main thread only.
#include "modules/wizard/WizardMainPanelBase.h"
#include "online/service/RoFile.h"
#include "ordering/albumorder/AlbumOrderServices.h"
#include "platform/FolderItem.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class Company;
class ExportStep;
class PrintSize;
class RoOrder;

class ABExportWizardMainPanel : public WizardMainPanelBase {
public:
    inline static constexpr const char* KOrderAlbum = "Order Album";
    inline static constexpr const char* kAgreeAndUpload = "Upload";
    inline static constexpr const char* kNoCurrentAlbum = "Unable to initialize, CurrentAlbum is nil";
    inline static constexpr const char* kCancelledStatus = "CANCELLED";
    inline static constexpr const char* kCancelNotSent =
        "The order could not be cancelled on the Orvix Direct server. It has been removed from Orvix "
        "Vuzedido; please cancel order {0} in the customer centre so that it is not produced.";
    static constexpr int kWidth = 795;
    static constexpr int kHeight = 475;
    static constexpr platform::Rect kNextButtonBounds{660, 435, 120, 30};

    // The album's choices, read by the steps; the verification replaces the two sizes with the
    // service's current ones.
    struct AlbumChoices {
        std::string AlbumName;
        std::string BookLine;
        std::shared_ptr<::PrintSize> CoverSize;
        std::shared_ptr<Company> PrintCompany;
        std::shared_ptr<::PrintSize> PSize;
    };

    // The order the steps build up.
    struct OrderState {
        std::string AlbumOrderItemId;
        std::string CoverOrderItemId;
        // "Orders/" + the order id in the application data folder, once the order exists.
        std::optional<platform::FolderItem> exportFolder;
        std::vector<RoFile> FileData;
        std::vector<std::string> FileNames;
        std::shared_ptr<RoOrder> Order;
        std::string orderId;
    };

    // Between the verification's order job, on its own thread, and the cancel: an order the job
    // creates after the wizard was cancelled is cancelled by the job itself, and one created
    // before is cancelled by the wizard, whether or not its report has arrived.
    struct OrderHandoff {
        std::mutex Mutex;
        bool Cancelled = false;
        std::shared_ptr<RoOrder> Created;
    };

    explicit ABExportWizardMainPanel(AlbumOrderServices services);
    ~ABExportWizardMainPanel() override;

    const AlbumOrderServices& Services() const { return mServices; }
    AlbumChoices& Choices() { return mChoices; }
    OrderState& State() { return mState; }
    const std::shared_ptr<OrderHandoff>& Handoff() const { return mHandoff; }
    // The four steps in wizard order.
    const std::vector<std::shared_ptr<ExportStep>>& ExportList() const { return mExportList; }

    void ChangeStep(WizardStepListBase& list, const std::shared_ptr<WizardStepBase>& step) override;
    // The close box and Escape: the step's cancel, the order's, then the wizard closes.
    void ClosePressed(v7Controls::CloseButton& button) override;
    // Undoes the order, when there is one.
    void CancelOrder();
    // Marks the order cancelled on the service; false when the service did not take it. Any
    // thread.
    static bool CancelOnService(RoOrder& order);

protected:
    // "Upload" accepted: the Next button is disabled and the upload manager opens.
    bool MayFinish() override;

private:
    ABExportWizardMainPanel(AlbumOrderServices services, std::vector<std::shared_ptr<ExportStep>> steps);

    AlbumOrderServices mServices;
    std::vector<std::shared_ptr<ExportStep>> mExportList;
    AlbumChoices mChoices;
    OrderState mState;
    std::shared_ptr<OrderHandoff> mHandoff = std::make_shared<OrderHandoff>();
};
