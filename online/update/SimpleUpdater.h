#pragma once
// The software update check: reads the update description of the environment (an XML file at
// AppConfig::UpdaterFeedUrl), compares its version with the running one, offers an optional or
// required update, has the installer downloaded by the download window and saves it.
//
// The installer is never run: it is saved in a private temporary folder under a name made safe
// to use as one file name, and the user is shown that folder and the product's download page.
// Only https addresses on the allowed hosts are fetched: the feed's host and the hosts of the
// installation setting "updater.allowed.hosts" (separated by commas or blanks).
//
// Everything runs on the main thread; CheckForUpdates returns once the check has finished,
// including the modal download.
#include "platform/Geometry.h"
#include "platform/XMLDocument.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <vector>

namespace SimpleUpdater {

inline constexpr const char* kDownloadingUpdate = "Downloading Orvix Vuzedido $VERSION";
inline constexpr const char* kInstall = "Install";
// The download window's other button, which only closes it.
inline constexpr const char* kDownloadWindowOK = "OK";
inline constexpr const char* kNoUpdatesFound = "No updates were found for Orvix Vuzedido at this time.";
inline constexpr const char* kUnableToDownload = "Unable to automatically download the update.";
inline constexpr const char* kUpdateFound = "A free update for Orvix Vuzedido is available. This update is "
                                            "recommended for all users. Would you like to download it now?";
inline constexpr const char* kUpdateRequired =
    "Orvix Vuzedido is out of date and must be updated to continue. "
    "Would you like to download the update now?";
inline constexpr const char* kVersionUpToDate = "Orvix Vuzedido $VNUM is fully up to date.";
// Told when the description could not be fetched at all: that is no finding about updates.
inline constexpr const char* kUnableToCheck =
    "Orvix Vuzedido could not check for updates at this time. Please "
    "check your internet connection, or try again later.";

inline constexpr const char* kUpdateElement = "direct-update";
inline constexpr const char* kDefaultInstallerName = "OrvixZudodadu.dmg";
inline constexpr int kFeedTimeout = 3;
inline constexpr const char* kAllowedHostsSetting = "updater.allowed.hosts";
// The product's download page, shown with a saved installer and when the download failed.
inline constexpr const char* kDownloadPageSetting = "updater.download.page";

// The download window as the check drives it (the application's DownloadWindow): it downloads
// one installer over HTTPS into memory while it is shown.
class IInstallerDownload {
public:
    // The window's size, by which the check places it.
    static constexpr int kWidth = 391;
    static constexpr int kHeight = 106;

    virtual ~IInstallerDownload() = default;
    // The hosts the download and its redirects may reach.
    virtual void SetAllowedHosts(std::vector<std::string> hosts) = 0;
    virtual void SetDownloadingText(std::string text) = 0;
    virtual void SetButtonOKText(std::string text) = 0;
    virtual void SetButtonCancelText(std::string text) = 0;
    virtual void SetErrorText(std::string text) = 0;
    virtual void StartDownload() = 0;
    // Shows the window modally at `position`; returns once it has closed.
    virtual void ShowModal(platform::Point position) = 0;
    // The body downloaded; empty unless the download succeeded.
    virtual const std::string& Data() const = 0;
};

// What the check needs of the application object, which registers its own at start-up.
class IApplication {
public:
    virtual ~IApplication() = default;
    // The application's short version ("7.2.1").
    virtual std::string CurrentVersion() const = 0;
    // Set once an installation has been started; every later check then does nothing.
    virtual bool QuitBecauseUpdate() const = 0;
    virtual void SetQuitBecauseUpdate(bool quit) = 0;
    // Asks the program to quit; returns to the check, which still returns its result.
    virtual void Quit() = 0;
    // The main window's width and height (it is maximised).
    virtual platform::Size MainWindowSize() const = 0;
    // A download window for the installer at `url`, not yet shown; without one (the default) the
    // check shows the product's download page, as after a failed download.
    virtual std::shared_ptr<IInstallerDownload> MakeDownloadWindow(const std::string& url);
    // Shows the download window modally at `position`; returns once it has closed.
    virtual void ShowDownloadWindow(IInstallerDownload& window, platform::Point position);
};

void SetApplication(std::shared_ptr<IApplication> application);

// Runs the check. With `interactive` (the Help menu's command) the user also hears that there is
// no update or that the check failed; at start-up only an offered update is shown. True only
// when an installer was saved and the program was asked to quit for the installation. Raises
// FException when no application is registered and when the installer cannot be saved.
bool CheckForUpdates(bool interactive);

// What an update description offers, as its kUpdateElement element's attributes give it: the
// release, the oldest release still supported (empty when none is named) and the installer's
// address (not yet checked).
struct Offer {
    std::string Version;
    std::string LastSupported;
    std::string Url;
};
// The offer of the description's text. Raises FException, saying why for the log, when the text
// is no well-formed document, has no such element, or names no release.
Offer ReadOffer(std::string_view text);

// The first node in document order, starting with `node` itself, whose local name is `name`
// (letter case counting); nullptr when there is none or `node` is nullptr.
const platform::XMLNode* FindNode(const platform::XMLNode* node, std::string_view name);

// The installer's file name: the address's last "/"-separated piece, kDefaultInstallerName when
// that has fewer than 5 characters. Control characters and "\" become "_", and so does a
// leading ".", so the name is one visible file name; an over-long one keeps its start and its
// last 4 characters.
std::string InstallerName(std::string_view url);
// The first free name in the folder: the name itself, then the name with 0, 1, 2 ... put before
// its last 4 characters ("Setup.dmg", "Setup0.dmg", "Setup1.dmg").
std::filesystem::path FreeInstallerPath(const std::filesystem::path& folder, const std::string& name);
// Writes the installer into a new folder that only the user can enter, under the user's
// temporary folder, and returns its path. The file is not executable. Raises FException when
// the folder or the file cannot be made.
std::filesystem::path SaveInstaller(std::string_view url, const std::string& data);

} // namespace SimpleUpdater
