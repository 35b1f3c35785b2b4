#include "online/update/SimpleUpdater.h"

#include "core/config/AppConfig.h"
#include "core/config/InstallationSettings.h"
#include "core/extensions/TextExtensions.h"
#include "core/files/ReplacingFile.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "online/update/VersionHelper.h"
#include "platform/Dialogs.h"
#include "platform/HTTPSecureSocket.h"
#include "platform/Launcher.h"
#include "platform/WebBrowser.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace SimpleUpdater {
namespace {

// A few descriptions' worth; anything larger is no update description.
constexpr std::uint64_t kMaxFeedBytes = 1 << 20;
constexpr std::size_t kMaxInstallerName = 200;
constexpr const char* kInstallerFolderPrefix = "orvix-vuzedido-update-";

std::shared_ptr<IApplication>& Application() {
    static std::shared_ptr<IApplication> application;
    return application;
}

void Log(const std::string& message) {
    AppLog::Info(nullptr, message);
}

class Checker {
public:
    Checker(IApplication& application, bool interactive)
        : mApplication(application), mInteractive(interactive) {}

    bool Run();

private:
    void Tell(const std::string& text) const {
        if (mInteractive)
            platform::Dialogs().ShowMessage(text);
    }
    bool Fail(const char* told, const std::string& logLine) const {
        Tell(told);
        Log(logLine);
        return false;
    }
    std::vector<std::string> AllowedHosts() const;
    void ShowDownloadPage() const;
    bool Install(const Offer& offer, bool required);

    IApplication& mApplication;
    bool mInteractive;
    std::string mFeedUrl;
};

std::vector<std::string> Checker::AllowedHosts() const {
    std::vector<std::string> hosts;
    if (const auto feed = platform::ParseURL(mFeedUrl))
        hosts.push_back(feed->Host);
    std::string host;
    for (const char c : InstallationSettings::Value(kAllowedHostsSetting) + ",") {
        if (c == ',' || c == ' ' || c == '\t') {
            if (!host.empty())
                hosts.push_back(std::exchange(host, {}));
        } else {
            host += c;
        }
    }
    return hosts;
}

void Checker::ShowDownloadPage() const {
    const std::string page = InstallationSettings::Value(kDownloadPageSetting);
    if (page.empty())
        Log("No download page is configured (" + std::string(kDownloadPageSetting) + ")");
    else
        platform::ShowURL(page);
}

bool Checker::Run() {
    if (mApplication.QuitBecauseUpdate())
        return false;
    Log("Checking for software updates");
    mFeedUrl = AppConfig::UpdaterFeedUrl();

    platform::HTTPSecureSocket socket;
    platform::HTTPLimits limits;
    limits.MaxReplyBytes = kMaxFeedBytes;
    limits.DeadlineSeconds = kFeedTimeout;
    socket.SetLimits(limits);
    const std::string body = socket.Get(mFeedUrl, kFeedTimeout);
    if (body.empty())
        return Fail(kUnableToCheck, "Unable to retrieve updater XML (" + mFeedUrl + ")");

    Offer offer;
    try {
        offer = ReadOffer(body);
    } catch (const FException& e) {
        return Fail(kNoUpdatesFound, e.Message());
    }
    const std::string current = mApplication.CurrentVersion();
    if (!VersionHelper::IsOlderVersion(current, offer.Version)) {
        Log("Version " + current + " is already up to date against remote version " + offer.Version);
        Tell(Extensions::ReplaceAll(kVersionUpToDate, "$VNUM", current));
        return false;
    }
    Log("Version " + current + " requires update to reach remote version " + offer.Version);
    const bool required =
        !offer.LastSupported.empty() && VersionHelper::IsOlderVersion(current, offer.LastSupported);
    return Install(offer, required);
}

bool Checker::Install(const Offer& offer, bool required) {
    const std::string& url = offer.Url;
    const std::string& offered = offer.Version;
    if (url.size() < 5)
        return Fail(kNoUpdatesFound, "URL attribute not found in updater XML");
    if (AppLog::DebugSwitch() && !mInteractive) {
        AppLog::Debug("Suppressing update prompt in debug mode");
        return false;
    }

    if (platform::Dialogs().Ask(required ? kUpdateRequired : kUpdateFound, {}, {"OK", "Cancel"}) != 0) {
        Log("User pressed cancel on update");
        if (required)
            mApplication.Quit();
        return false;
    }
    Log("User agreed to update");
    const auto window = mApplication.MakeDownloadWindow(url);
    if (!window) {
        Log("No download window, falling back on download page");
        ShowDownloadPage();
        if (required)
            mApplication.Quit();
        return false;
    }
    window->SetAllowedHosts(AllowedHosts());
    window->SetDownloadingText(Extensions::ReplaceAll(kDownloadingUpdate, "$VERSION", offered));
    window->SetButtonOKText(kInstall);
    window->SetButtonCancelText(kDownloadWindowOK);
    window->SetErrorText(kUnableToDownload);

    const platform::Size main = mApplication.MainWindowSize();
    const platform::Point position{int(main.Width / 2.0 - IInstallerDownload::kWidth / 2.0),
                                   int(main.Height / 3.0 - IInstallerDownload::kHeight / 2.0)};
    window->StartDownload();
    mApplication.ShowDownloadWindow(*window, position);

    if (window->Data().empty()) {
        Log("Unable to download installer automatically, falling back on download page");
        ShowDownloadPage();
        if (required)
            mApplication.Quit();
        return false;
    }
    const std::filesystem::path installer = SaveInstaller(url, window->Data());
    Log("Installer saved as " + installer.string());
    // Shown, never opened: opening a downloaded file may run it.
    platform::OpenWithDesktopHandler(installer.parent_path().string());
    ShowDownloadPage();
    mApplication.SetQuitBecauseUpdate(true);
    mApplication.Quit();
    return true;
}

} // namespace

std::shared_ptr<IInstallerDownload> IApplication::MakeDownloadWindow(const std::string&) {
    return nullptr;
}

void IApplication::ShowDownloadWindow(IInstallerDownload& window, platform::Point position) {
    window.ShowModal(position);
}

void SetApplication(std::shared_ptr<IApplication> application) {
    Application() = std::move(application);
}

bool CheckForUpdates(bool interactive) {
    const std::shared_ptr<IApplication> application = Application();
    if (!application)
        throw FException("The update check has no application object");
    return Checker(*application, interactive).Run();
}

Offer ReadOffer(std::string_view text) {
    platform::XMLNode document;
    try {
        document = platform::ParseXML(text);
    } catch (const platform::XMLException&) {
        throw FException("Unable to parse updater XML (" + std::string(text) + ")");
    }
    const platform::XMLNode* record = FindNode(&document, kUpdateElement);
    if (!record)
        throw FException("Direct-Update node not found in updater XML");
    Offer offer{record->GetAttribute("version"), record->GetAttribute("last-supported"),
                record->GetAttribute("url")};
    if (offer.Version.empty())
        throw FException("Version attribute not found in updater XML");
    return offer;
}

const platform::XMLNode* FindNode(const platform::XMLNode* node, std::string_view name) {
    if (!node)
        return nullptr;
    // Depth first in document order, without recursion: a deeply nested document cannot
    // exhaust the stack.
    std::vector<const platform::XMLNode*> pending{node};
    while (!pending.empty()) {
        const platform::XMLNode* next = pending.back();
        pending.pop_back();
        if (next->LocalName == name)
            return next;
        for (auto child = next->Children.rbegin(); child != next->Children.rend(); ++child)
            pending.push_back(&*child);
    }
    return nullptr;
}

std::string InstallerName(std::string_view url) {
    const auto slash = url.rfind('/');
    std::string name(slash == std::string_view::npos ? url : url.substr(slash + 1));
    if (name.size() < 5)
        return kDefaultInstallerName;
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '\\')
            c = '_';
    if (name.front() == '.')
        name.front() = '_';
    if (name.size() > kMaxInstallerName)
        name = name.substr(0, kMaxInstallerName - 4) + name.substr(name.size() - 4);
    return name;
}

std::filesystem::path FreeInstallerPath(const std::filesystem::path& folder, const std::string& name) {
    std::filesystem::path candidate = folder / name;
    const std::size_t split = name.size() >= 4 ? name.size() - 4 : name.size();
    const std::string stem = name.substr(0, split);
    const std::string ending = name.substr(split);
    for (int counter = 0; std::filesystem::exists(std::filesystem::symlink_status(candidate)); ++counter)
        candidate = folder / (stem + std::to_string(counter) + ending);
    return candidate;
}

std::filesystem::path SaveInstaller(std::string_view url, const std::string& data) {
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error)
        throw FException("There is no temporary folder for the installer: " + error.message());
    // mkdtemp makes a new folder open to the user alone, so nobody else can swap the file.
    std::string pattern = (temporary / (std::string(kInstallerFolderPrefix) + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw FException("Cannot create a folder for the installer in " + temporary.string() + ": " +
                         std::strerror(errno));
    const std::filesystem::path path = FreeInstallerPath(pattern, InstallerName(url));
    ReplacingFile file(path);
    if (!data.empty() && std::fwrite(data.data(), 1, data.size(), file.Stream()) != data.size())
        throw FException("Cannot write the installer " + path.string());
    file.Commit();
    return path;
}

} // namespace SimpleUpdater
