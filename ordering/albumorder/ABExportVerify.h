#pragma once
// The second step of the album ordering wizard, "Verify Album": four checks shown as rows and run
// one after the other on background tasks: the album and cover sizes against the ordering
// service's catalogue, the page count against the size's limits, the album's image files, and
// the creation of the order (the order, its page and cover lines and its description) on the
// service. Once the image files are found, and before the order is made, the photographs the
// print files would show enlarged beyond sharp or damaged are put to the photographer in one
// question (the export run's); Cancel fails the check. When all four pass the step links the order to the
// album in the project, makes the order folder and moves the wizard on by itself; when one fails its reason
// shows under the rows, nothing later runs and only cancelling is left.
//
// The checks work on values copied from the album on the main thread before each starts and
// report their findings with their status; the step applies them (the service's newer sizes, the
// order's ids, the folder and the link) on the main thread before the row shows the status. The
// sizes must be offered by their lab and orderable through the ordering service at every order,
// whatever their dates; an album without pages, and an order id the program could not name a
// folder after, are refused. The page and the run of the checks are the ordering wizards' own
// (OrderVerifyPage); this step says what they check.
#include "core/types/Date.h"
#include "core/types/Guid.h"
#include "ordering/albumorder/ExportStep.h"
#include "ordering/steps/OrderVerifyPage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PrintSize;

class ABExportVerify : public ExportStep, private OrderChecks {
public:
    using TaskStatus = VerifyTaskEntry::EnumTaskStatus;

    inline static constexpr const char* kVerifyAlbum = "Verify Album";
    inline static constexpr const char* kVerifyingSizeData = "Ensuring manufacturer data is up to date";
    inline static constexpr const char* kVerifyingAlbumConstraints =
        "Checking page counts and other constraints";
    inline static constexpr const char* kVerifyingImagePaths = "Searching for full resolution images";
    inline static constexpr const char* kBeginningOrder = "Syncing with the Orvix Direct server";
    inline static constexpr const char* kUnableToConnect =
        "Orvix Vuzedido is unable to communicate with the Direct servers. Please verify your Internet "
        "connection and try again layer.";
    inline static constexpr const char* kAlbumSizeChanged =
        "The physical dimensions of this album have been updated since you selected it, and this may affect "
        "your design. Please cancel export and review your album to ensure the design remains correct.";
    inline static constexpr const char* kAlbumDisabled =
        "The album size you have selected is no longer supported by Orvix Vuzedido. The most common reason "
        "for this is that the manufacturer has discontinued it. Please cancel export and change to a "
        "different album size.";
    inline static constexpr const char* kAlbumNotDirect =
        "The album size you have selected is no longer supported by Orvix Direct. Please cancel export and "
        "change to a different album size. You may still export this album as full resolution jpeg files.";
    inline static constexpr const char* kAlbumFirstLastChanged =
        "The album size you have selected has added or removed single first and last pages since you "
        "selected it. This may have a large impact on your design. Please cancel export and make any "
        "necessary changes before continuing.";
    inline static constexpr const char* kCoverSizeChanged =
        "The physical dimensions of the cover have been updated since you selected it, and this may affect "
        "your design. Please cancel export and review your cover page to ensure the design remains correct.";
    inline static constexpr const char* kCoverDisabled =
        "The cover you have selected is no longer supported by Orvix Vuzedido. Please cancel export and "
        "change to a different cover type.";
    inline static constexpr const char* kCoverNotDirect =
        "The cover you have selected is no longer supported by Orvix Direct. Please cancel export and change "
        "to a different cover type. You may still export this album as full resolution jpeg files.";
    inline static constexpr const char* kMinimumSpreads =
        "This album must have at least %MIN% pages. You currently have %CUR%. You must add additional "
        "spreads to meet the minimum requirement.";
    inline static constexpr const char* kMaximumSpreads =
        "This album may have at most %MAX% pages. You currently have %CUR%. You must remove spreads to meet "
        "the maximum requirement.";
    inline static constexpr const char* kSpreadIncrement =
        "This album must a multiple of %INC% pages. You currently have %CUR%. You must add or remove pages "
        "to meet the requirement.";
    inline static constexpr const char* kUnableToFindImages =
        "Orvix Vuzedido is unable to locate some of the full resolution originals for the images in this "
        "project. Please ReSync your image references to allow the album to be rendered at full resolution.";
    inline static constexpr const char* kNoPages =
        "This album has no pages to print. Please add spreads to it before ordering it.";
    inline static constexpr const char* kNoSizes =
        "The size or the cover of this album is not known. Please cancel export and choose them again in "
        "the album's size settings.";
    inline static constexpr const char* kBadOrderId =
        "The Orvix Direct server answered with an order the program cannot keep. Please cancel export and "
        "try again later.";
    inline static constexpr const char* kNotLinked =
        "The order could not be recorded in this project, which is not open. Please cancel export, open "
        "the project and try again.";
    inline static constexpr const char* kNoOrderFolder =
        "The folder for the order's print files could not be made. Please cancel export and check the free "
        "space of your disk.";
    // The photographer stopped at the question about enlarged, damaged or missing photographs.
    inline static constexpr const char* kPhotosToChange =
        "The order was not made, so that the photographs listed can be changed. Please cancel export, "
        "change them in the designer and order again.";
    inline static constexpr const char* kDescriptionKey = "Description";
    static constexpr int kTimerPeriod = OrderVerifyPage::kTimerPeriod;
    static constexpr platform::Colour kPanelColor = OrderVerifyPage::kPanelColor;

    // What a check reports with its status: its reason when it failed, and its findings.
    inline static constexpr const char* kFailureKey = OrderChecks::kFailureKey;
    inline static constexpr const char* kPageSizeKey = "PSize";
    inline static constexpr const char* kCoverSizeKey = "CoverSize";
    inline static constexpr const char* kOrderKey = "Order";
    inline static constexpr const char* kAlbumItemKey = "AlbumOrderItemId";
    inline static constexpr const char* kCoverItemKey = "CoverOrderItemId";

    // What the size check compares of a size.
    struct SizeFacts {
        Guid Id{true};
        double Width = 0;
        double Height = 0;
        std::int32_t Dpi = 0;
        double SingleWidth = 0;
        double SingleHeight = 0;
        bool SingleFirstLast = false;
        std::optional<Date> LastModified;

        static SizeFacts Of(PrintSize& size);
    };
    // What the page-count check reads of the album and its size.
    struct PageCounts {
        int Pages = 0;   // every entry of the album, cover included
        int Spreads = 0; // double pages
        std::int32_t MinPages = 0;
        std::int32_t MaxPages = 0;
        std::int32_t Increment = 0;
        bool SingleFirstLast = false;
    };
    // What the order check sends.
    struct OrderRequest {
        std::string VendorId;
        std::string PageSizeId;
        std::string CoverSizeId;
        std::string AlbumName;
    };

    ABExportVerify();

    const std::vector<std::shared_ptr<VerifyTaskEntry>>& Tasks() const { return mPage.Tasks(); }
    const std::shared_ptr<FlatUIObject>& VerifyPanel() const { return mPage.VerifyPanel(); }
    const std::shared_ptr<FlatUILabel>& ErrorMessage() const { return mPage.ErrorMessage(); }
    const std::string& FailureReason() const { return mPage.FailureReason(); }

    // One tick of the step's timer: starts the next waiting check, shows the failure and, once
    // every check passed, moves the wizard on.
    void NextTask() { mPage.NextTask(); }

    // The checks themselves, on their task's thread; each answers its report.
    static std::shared_ptr<Dictionary> VerifySizeData(const SizeFacts& page, const SizeFacts& cover);
    // The reason the page count fails, empty when it passes.
    static std::string AlbumConstraintsFailure(const PageCounts& counts);
    static std::shared_ptr<Dictionary> VerifyImagePaths(const std::vector<std::string>& paths);
    static std::shared_ptr<Dictionary>
    StartOrder(const OrderRequest& request,
               const std::shared_ptr<ABExportWizardMainPanel::OrderHandoff>& handoff);

protected:
    void Event_Open() override { mPage.Open(); }
    void Event_Closed() override { mPage.Close(); }

private:
    Layout ChecksLayout() const override { return {true, 0x000000}; }
    std::vector<std::string> Captions() const override;
    // The check at `index` over the album's values of this moment.
    VerifyTaskEntry::TaskRunEvent PrepareJob(std::size_t index) override;
    std::string Apply(std::size_t index, Dictionary& values) override;
    // The one question about the photographs the print files would show enlarged beyond sharp,
    // damaged or missing; the failure when the photographer stops there.
    std::string ConfirmPhotos();
    // The order's folder and its link to the album; the reason when either fails.
    std::string RecordOrder();

    OrderVerifyPage mPage{*this, *this};
};
