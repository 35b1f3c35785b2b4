#include "app/commands/HelpMenuCommands.h"

#include "app/HelpLinks.h"
#include "app/Version.h"
#include "app/WindowHelpers.h"
#include "app/dashboard/AboutOrvixZudodaduPanel.h"
#include "app/mainwindow/MainFrame.h"
#include "core/config/InstallationSettings.h"
#include "online/service/AccountIdentity.h"
#include "online/service/DataSyncManager.h"
#include "online/service/RestConnector.h"
#include "online/update/SimpleUpdater.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/Dialogs.h"
#include "platform/WebBrowser.h"
#include "ui/core/ScopedFlag.h"
#include "ui/dialogs/FlatUIDialogWindow.h"

bool HelpMenuCommands::_HelpAbout_Action() {
    if (mShowingAbout)
        return true;
    const ScopedFlag shown(mShowingAbout);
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

bool HelpMenuCommands::_HelpTutorials_Action() {
    platform::ShowURL(HelpLinks::OnlineTutorials());
    return true;
}

bool HelpMenuCommands::_HelpContactSupport_Action() {
    platform::ShowURL(InstallationSettings::Value("support.site") + "/anonymous_requests/new");
    return true;
}

bool HelpMenuCommands::_HelpSyncPrintSizes_Action() {
    // Silent both ways: offline there is nothing to fetch, and a running sync fetches already.
    if (!RestConnector::IsOnline() || DataSyncManager::Syncing())
        return true;
    DatabaseManager::Instance().RequireReSync();
    mSync.StartSync();
    return true;
}

// Forgets the signed-in account: sharing asks for a sign-in again.
bool HelpMenuCommands::_HelpLogOut_Action() {
    AccountIdentity::SetUserID("");
    AccountIdentity::SetUserEmail("");
    platform::Dialogs().ShowMessage(kLoggedOut);
    return true;
}

bool HelpMenuCommands::_HelpCheckforUpdates_Action() {
    SimpleUpdater::CheckForUpdates(true);
    return true;
}
