#include "ordering/orders/OrderDataTemplate.h"

#include "core/extensions/TextExtensions.h"
#include "core/types/FException.h"
#include "ordering/orders/OrvixDirectProgressBar.h"
#include "ordering/review/OrderReviewInformationPanel.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Numbers.h"
#include "ui/assets/OrderPictures.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"

namespace {

constexpr int kUploadActionLeft = 440;
constexpr int kDeleteLeft = 460;
constexpr int kUploadedTop = 35;

const OrderDataTemplate& AsRow(const GlobalDefs::IComparer& item) {
    const auto* row = dynamic_cast<const OrderDataTemplate*>(&item);
    if (row == nullptr)
        throw FException("Only order rows can be compared with an order row.");
    return *row;
}

std::shared_ptr<FlatUIImageButton> MakeActionButton(const std::shared_ptr<platform::Picture>& picture,
                                                    const std::shared_ptr<platform::Picture>& hover,
                                                    int left) {
    auto button = std::make_shared<FlatUIImageButton>(picture, hover);
    button->Reposition({left, 42, 18, 18});
    button->SetUseOverlay(false);
    return button;
}

bool CompletedByUser(GlobalDefs::ProcessingStatus status) {
    return status != GlobalDefs::ProcessingStatus::Unknown && status != GlobalDefs::ProcessingStatus::Created;
}

} // namespace

OrderDataTemplate::OrderDataTemplate(std::shared_ptr<OrderController> order, OrderReviewServices review)
    : mOrder(std::move(order)), mReview(std::move(review)) {
    if (!mOrder)
        throw FException("An order row needs the controller of its order.");
    SetHeight(kRowHeight);
    RegisterEvents();

    mBtnViewOrderFiles = std::make_shared<FlatUIImageButton>(AssetLibrary::LoupeIcon());
    mBtnViewOrderFiles->Reposition({10, 25, 32, 32});
    mBtnViewOrderFiles->SetUseOverlay(true);
    mBtnViewOrderFiles->SetOverlayColor(UITheme::Orange);
    mBtnViewOrderFiles->SetHoverOverlayColor(UITheme::HoverColor(UITheme::Orange));
    mBtnViewOrderFiles->Clicked().Add([this](FlatUIImageButton&) { HandleViewOrderFilesClicked(); });

    const auto& shown = *mOrder->Order();
    mLblCompanyAndBook = std::make_shared<FlatUILabel>("", 12, "");
    mLblCompanyAndBook->Reposition({50, 25, 260, 15});
    mLblCompanyAndBook->SetText(shown.BookName().empty() ? shown.CompanyName()
                                                         : shown.CompanyName() + " - " + shown.BookName());

    mBarProgress = std::make_shared<OrvixDirectProgressBar>();
    mBarProgress->SetValue(0);
    mBarProgress->Reposition({50, 45, 385, 12});

    mBtnUploadAction =
        MakeActionButton(AssetLibrary::PauseIcon(), AssetLibrary::PauseHoverIcon(), kUploadActionLeft);
    mBtnUploadAction->Clicked().Add([this](FlatUIImageButton&) { HandleUploadActionClicked(); });

    mBtnDeleteOrder =
        MakeActionButton(AssetLibrary::RemoveIcon(), AssetLibrary::RemoveHoverIcon(), kDeleteLeft);
    mBtnDeleteOrder->SetToolTip(kCancelOrderTooltip);
    mBtnDeleteOrder->Clicked().Add([this](FlatUIImageButton&) { HandleDeleteOrderClicked(); });

    mLblStatus = std::make_shared<FlatUILabel>("", 12, "");
    mLblStatus->SetTop(60);
    mLblStatus->SetLeft(50);
    mLblStatus->SetMultiline(true);
    mLblStatus->SetWidth(200);
    mLblStatus->SetFontSize(9);
    mLblStatus->SetHeight(50);
    mLblStatus->SetVerticalAlign(FlatUILabel::VerticalAlignment::Top);

    mBtnContinueOrder = std::make_shared<v7Controls::CapsuleButton>(UITheme::OrangeCapsuleStyle(0));
    mBtnContinueOrder->SetHoverStyle(UITheme::OrangeCapsuleStyle(1));
    mBtnContinueOrder->SetLabel(kContinueOrderButton);
    mBtnContinueOrder->SetWidth(140);
    mBtnContinueOrder->SetTop(28);
    mBtnContinueOrder->SetLeft(mBtnUploadAction->Left() - mBtnContinueOrder->Width() - 10);
    mBtnContinueOrder->Action().Add([this](v7Controls::Button&) { HandleContinueOrderClicked(); });

    mUIUpdateTimer.SetPeriod(kRefreshPeriod);
    mUIUpdateTimer.SetAction([this] { HandleUIUpdateTimerTick(); });
    mUIUpdateTimer.SetMode(platform::Timer::Mode::Multiple);

    UpdateUIState();
}

OrderDataTemplate::~OrderDataTemplate() {
    // Before any member goes: a handler running on the queue thread finishes first.
    UnregisterEvents();
}

std::string OrderDataTemplate::Title() const {
    return "#" + std::to_string(mOrder->Number()) + " " + mOrder->Name();
}

std::int32_t OrderDataTemplate::Compare(const IComparer& a, const IComparer& b, std::int32_t field) const {
    const auto& first = AsRow(a).Order();
    return first->Compare(*first, *AsRow(b).Order(), field);
}

void OrderDataTemplate::RegisterEvents() {
    mUploadStatusSubscription = mOrder->UploadStatusChanged.Subscribe(
        [this](OrderController& controller, UploadStatus previous, UploadStatus current) {
            HandleUploadStatusChanged(controller, previous, current);
        });
    mProcessingStatusSubscription = mOrder->ProcessingStatusChanged.Subscribe(
        [this](OrderController& controller, ProcessingStatus previous, ProcessingStatus current) {
            HandleProcessingStatusChanged(controller, previous, current);
        });
}

void OrderDataTemplate::UnregisterEvents() {
    mUploadStatusSubscription.Cancel();
    mProcessingStatusSubscription.Cancel();
}

void OrderDataTemplate::HandleUploadStatusChanged(OrderController&, UploadStatus, UploadStatus) {
    mRefreshRequired = true;
}

void OrderDataTemplate::HandleProcessingStatusChanged(OrderController&, ProcessingStatus, ProcessingStatus) {
    mRefreshRequired = true;
}

void OrderDataTemplate::HandleUIUpdateTimerTick() {
    // Cleared before the refresh, so a change arriving meanwhile is shown at the next tick.
    if (mRefreshRequired.exchange(false))
        UpdateUIState();
}

int OrderDataTemplate::ProgressPercent() const {
    const std::int32_t total = mOrder->TotalFileCount();
    if (total <= 0)
        return 0;
    return platform::TruncateToInt32(double(mOrder->UploadedFileCount()) / double(total) * 100.0);
}

void OrderDataTemplate::SetUploadAction(const std::shared_ptr<platform::Picture>& picture,
                                        const std::shared_ptr<platform::Picture>& hover,
                                        const std::string& tooltip) {
    mBtnUploadAction->SetButtonImage(picture);
    mBtnUploadAction->SetMouseOverImage(hover);
    mBtnUploadAction->SetToolTip(tooltip);
}

void OrderDataTemplate::ShowDeleteAt(int left) {
    mBtnDeleteOrder->SetLeft(left);
    mBtnDeleteOrder->SetVisible(true);
}

void OrderDataTemplate::UpdateUIState() {
    mBtnContinueOrder->SetVisible(false);
    mBtnDeleteOrder->SetVisible(false);
    mLblStatus->SetTextColor(kStatusColor);
    switch (mOrder->OrderUploadStatus()) {
    case UploadStatus::Pending:
        SetUploadAction(AssetLibrary::PauseIcon(), AssetLibrary::PauseHoverIcon(), kPauseOrderTooltip);
        ShowDeleteAt(kDeleteLeft);
        mLblStatus->SetText(kPendingStatus);
        break;
    case UploadStatus::Uploading:
        SetUploadAction(AssetLibrary::PauseIcon(), AssetLibrary::PauseHoverIcon(), kPauseOrderTooltip);
        mLblStatus->SetText(Extensions::ReplaceFirst(
            Extensions::ReplaceFirst(kProcessingStatus, "{0}", std::to_string(mOrder->UploadedFileCount())),
            "{1}", std::to_string(mOrder->TotalFileCount())));
        mBarProgress->SetValue(ProgressPercent());
        break;
    case UploadStatus::Uploaded:
        LayOutUploaded();
        break;
    case UploadStatus::Failed:
        SetUploadAction(AssetLibrary::RetryIcon(), AssetLibrary::RetryHoverIcon(), kRetryOrderTooltip);
        ShowDeleteAt(kDeleteLeft);
        mLblStatus->SetText(kFailedUploadStatus);
        mLblStatus->SetTextColor(kFailedStatusColor);
        break;
    case UploadStatus::Paused:
        SetUploadAction(AssetLibrary::StartIcon(), AssetLibrary::StartHoverIcon(), kResumeOrderTooltip);
        ShowDeleteAt(kDeleteLeft);
        mLblStatus->SetText(kPausedStatus);
        break;
    }
    // The colour is part of the label's cached rendering.
    mLblStatus->Invalidate();
    Invalidate();
}

// The end of an upload: the row never returns from this layout.
void OrderDataTemplate::LayOutUploaded() {
    mBarProgress->SetVisible(false);
    mAlbumNameLocation = kUploadedTitleLocation;
    mLblCompanyAndBook->SetTop(kUploadedTop);
    mLblStatus->SetTop(55);
    mBtnContinueOrder->SetTop(28);
    mBtnContinueOrder->SetVisible(true);
    if (!CompletedByUser(mOrder->OrderProcessingStatus())) {
        mBtnUploadAction->SetVisible(false);
        mBtnUploadAction->SetTop(kUploadedTop);
        mBtnDeleteOrder->SetLeft(kUploadActionLeft);
        mBtnDeleteOrder->SetTop(kUploadedTop);
        mBtnDeleteOrder->SetVisible(true);
        mBtnContinueOrder->SetLabel(kContinueOrderButton);
        mLblStatus->SetText(kCompleteOrder);
    } else {
        SetUploadAction(AssetLibrary::RemoveIcon(), AssetLibrary::RemoveHoverIcon(), kRemoveOrderTooltip);
        mBtnUploadAction->SetTop(kUploadedTop);
        mBtnUploadAction->SetVisible(true);
        mBtnDeleteOrder->SetTop(kUploadedTop);
        mBtnContinueOrder->SetLabel(kTrackOrderButton);
        mLblStatus->SetText(kCompletedStatus);
        mLblStatus->SetHeight(60);
    }
}

void OrderDataTemplate::HandleUploadActionClicked() {
    switch (mOrder->OrderUploadStatus()) {
    case UploadStatus::Pending:
    case UploadStatus::Uploading:
        mOrder->Pause();
        break;
    case UploadStatus::Uploaded:
        mDeleteRequest.Raise(*this);
        break;
    case UploadStatus::Failed:
    case UploadStatus::Paused:
        mResumeOrderRequest.Raise(*this);
        break;
    }
}

void OrderDataTemplate::HandleDeleteOrderClicked() {
    mDeleteRequest.Raise(*this);
}

void OrderDataTemplate::HandleContinueOrderClicked() {
    mContinueRequest.Raise(*this);
}

void OrderDataTemplate::HandleViewOrderFilesClicked() {
    // A copy: the row may be closed while the windows are shown.
    const auto host = mReview.Host;
    if (!host)
        return;
    const auto& order = mOrder->Order();
    if (order->OrderType() == GlobalDefs::EnumOrderType::WallArt &&
        (!mReview.Settings || OrderReviewInformationPanel::Wanted(*mReview.Settings)))
        host->ShowReviewInformation();
    host->ShowOrderReview(order);
}

void OrderDataTemplate::Event_Open() {
    AdoptChild(mBtnViewOrderFiles);
    AdoptChild(mLblCompanyAndBook);
    AdoptChild(mBarProgress);
    AdoptChild(mBtnUploadAction);
    AdoptChild(mBtnDeleteOrder);
    AdoptChild(mLblStatus);
    AdoptChild(mBtnContinueOrder);
}

void OrderDataTemplate::Event_Close() {
    UnregisterEvents();
    mUIUpdateTimer.SetMode(platform::Timer::Mode::Off);
}

void OrderDataTemplate::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetBold(true);
    g.DrawString(Title(), mAlbumNameLocation.X, mAlbumNameLocation.Y);
}
