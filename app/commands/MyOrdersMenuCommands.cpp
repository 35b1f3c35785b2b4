#include "app/commands/MyOrdersMenuCommands.h"

#include "app/App.h"
#include "app/HelpLinks.h"
#include "app/OrderingServices.h"
#include "core/config/AppConfig.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectManager.h"
#include "modules/framework/MainTopBar.h"
#include "platform/Dialogs.h"
#include "platform/WebBrowser.h"

bool MyOrdersMenuCommands::_OrvixDirectOrderAlbum_Action() {
    const auto album = mProjects.CurrentAlbum();
    if (album && !album->PrintSizeId.IsEmpty())
        MainTopBar::Instance().HandleDirectOrder();
    else
        platform::Dialogs().ShowMessage(kCreateOrActivateDirectOrder);
    return true;
}

bool MyOrdersMenuCommands::_OrvixDirectOrderGallery_Action() {
    if (mProjects.CurrentGallery())
        MainTopBar::Instance().HandleDirectOrder();
    else
        platform::Dialogs().ShowMessage(kCreateOrActivateDirectGalleryOrder);
    return true;
}

bool MyOrdersMenuCommands::_OrvixDirectCheckOrdersMenu_Action() {
    platform::ShowURL(AppConfig::CustomerOrdersUrl());
    return true;
}

bool MyOrdersMenuCommands::_ViewUploadManager_Action() {
    mApp.ShowOrvixDirectUploader();
    return false;
}

bool MyOrdersMenuCommands::_MyOrdersClientInvoice_Action() {
    platform::ShowURL(HelpLinks::ClientInvoiceForm());
    return true;
}

bool MyOrdersMenuCommands::_MyOrdersHelp_Action() {
    platform::ShowURL(HelpLinks::MyOrdersHelp());
    return true;
}

// The client prices of every lab, the first lab by name shown first.
bool MyOrdersMenuCommands::_MyOrdersProductPricing_Action() {
    OpenProductPricingEditor(nullptr);
    return true;
}
