// The commands of the My Orders and Help menus, the upload manager and, in builds made for
// debugging, the test order of the debug menu.
#include "app/App.h"
#include "app/HelpLinks.h"
#include "app/Version.h"
#include "app/WindowHelpers.h"
#include "app/dashboard/AboutOrvixZudodaduPanel.h"
#include "app/mainwindow/MainFrame.h"
#include "core/config/AppConfig.h"
#include "core/config/InstallationSettings.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectManager.h"
#include "modules/framework/MainTopBar.h"
#include "online/orders/OrderWatch.h"
#include "online/orders/ui/OrvixDirectUploadWindow.h"
#include "online/service/AccountIdentity.h"
#include "online/service/DataSyncManager.h"
#include "online/service/RestConnector.h"
#include "online/update/SimpleUpdater.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/Dialogs.h"
#include "platform/WebBrowser.h"
#include "ui/core/ScopedFlag.h"
#include "ui/dialogs/FlatUIDialogWindow.h"

#if ORVIX_DEBUG_OUTPUT
#include "core/types/Date.h"
#include "online/service/RoOrder.h"
#include "online/service/RoOrderItem.h"
#include "online/service/RoOrderMeta.h"
#endif

bool App::_OrvixDirectOrderAlbum_Action() {
    const auto album = ProjectManager::Instance().CurrentAlbum();
    if (album && !album->PrintSizeId.IsEmpty())
        MainTopBar::Instance().HandleDirectOrder();
    else
        platform::Dialogs().ShowMessage(kCreateOrActivateDirectOrder);
    return true;
}

bool App::_OrvixDirectOrderGallery_Action() {
    if (ProjectManager::Instance().CurrentGallery())
        MainTopBar::Instance().HandleDirectOrder();
    else
        platform::Dialogs().ShowMessage(kCreateOrActivateDirectGalleryOrder);
    return true;
}

bool App::_OrvixDirectCheckOrdersMenu_Action() {
    platform::ShowURL(AppConfig::CustomerOrdersUrl());
    return true;
}

// The first opening starts the watch of the order folders, which is what uploads the orders; it
// goes on for the rest of the run, whatever becomes of the window.
void App::ShowOrvixDirectUploader() {
    if (!OrderService())
        return;
    if (!OrderWatcher) {
        OrderWatcher = std::make_shared<OrderWatch>(OrderService());
        OrderWatcher->StartWatching();
    }
    if (DirectUploadsWindow)
        DirectUploadsWindow->Close();
    DirectUploadsWindow = OrvixDirectUploadWindow::Create(OrderService());
    DirectUploadsWindow->MoveTo(CentreOnMainScreen(DirectUploadsWindow->Size()));
    DirectUploadsWindow->Show();
}

bool App::_MyOrdersClientInvoice_Action() {
    platform::ShowURL(HelpLinks::ClientInvoiceForm());
    return true;
}

bool App::_MyOrdersHelp_Action() {
    platform::ShowURL(HelpLinks::MyOrdersHelp());
    return true;
}

// The product-pricing editor and the about panel belong to the dialogs still to be built; the
// commands show nothing until they are.
bool App::_MyOrdersProductPricing_Action() {
    return true;
}

bool App::_HelpAbout_Action() {
    // One about box at a time; the command does nothing while it is open.
    static bool showing = false;
    if (showing)
        return true;
    const ScopedFlag shown(showing);
    const auto window = FlatUIDialogWindow::Create(
        std::make_shared<AboutOrvixZudodaduPanel>(AppVersion::kLongVersion, AccountIdentity::UserEmail()));
    if (const auto main = MainFrame::Current()) {
        const auto at = WindowHelpers::CentredIn(
            main->Bounds(), {AboutOrvixZudodaduPanel::kWidth, AboutOrvixZudodaduPanel::kHeight});
        window->Move(at.X, at.Y);
    }
    window->ShowModal();
    return true;
}

bool App::_HelpTutorials_Action() {
    platform::ShowURL(HelpLinks::OnlineTutorials());
    return true;
}

bool App::_HelpContactSupport_Action() {
    platform::ShowURL(InstallationSettings::Value("support.site") + "/anonymous_requests/new");
    return true;
}

bool App::_HelpSyncPrintSizes_Action() {
    // Silent both ways: offline there is nothing to fetch, and a running sync fetches already.
    if (!RestConnector::IsOnline() || ::DataSyncManager::Syncing())
        return true;
    DatabaseManager::Instance().RequireReSync();
    DataSyncManager().StartSync();
    return true;
}

// Forgets the signed-in account: sharing asks for a sign-in again.
bool App::_HelpLogOut_Action() {
    AccountIdentity::SetUserID("");
    AccountIdentity::SetUserEmail("");
    platform::Dialogs().ShowMessage(kLoggedOut);
    return true;
}

bool App::_HelpCheckforUpdates_Action() {
    SimpleUpdater::CheckForUpdates(true);
    return true;
}

#if ORVIX_DEBUG_OUTPUT
namespace {

constexpr const char* kTestVendorId = "5A2D821B-B032-4BB0-ADD8-113DFAAEF9AE";
constexpr const char* kTestProductId = "02c7fbd3-1f18-11e4-9eab-0a4e57fd13c1";

template <class Record> std::string RecordText(const std::shared_ptr<Record>& record, const char* failure) {
    return record ? record->ToJSON().ToString() : std::string(failure);
}

} // namespace

// The report holds only what the service answered; the access token the client sends is never
// part of a record.
bool App::_DebugDirectCreateOrder_Action() {
    const auto order = RestConnector::CreateOrder(0, kTestVendorId);
    std::string report = "Order:\n" + RecordText(order, "Could Not Create Order");
    if (!order) {
        platform::Dialogs().ShowMessage(report);
        return true;
    }
    report += "\nOrderItem:\n" + RecordText(RestConnector::CreateOrderItem(order->Id, kTestProductId, 1),
                                            "Could Not Add OrderItem");
    const struct {
        const char* key;
        std::int32_t type;
        RestConnector::MetaValue value;
        const char* failure;
    } metas[] = {
        {"Boolean", 0, true, "Could Not Add BOOL OrderMeta"},
        {"DateTime", 4, Date::Now().UnixSeconds(), "Could Not Add DATE OrderMeta"},
        {"Double", 3, 0.125, "Could Not Add DBL OrderMeta"},
        {"Integer", 2, std::int32_t{55}, "Could Not Add INT OrderMeta"},
        {"String", 1, std::string("Hello There"), "Could Not Add STR OrderMeta"},
    };
    for (const auto& meta : metas)
        report +=
            "\n" + RecordText(RestConnector::CreateOrderMeta(order->Id, meta.key, meta.type, meta.value),
                              meta.failure);
    platform::Dialogs().ShowMessage(report);
    return true;
}
#endif
