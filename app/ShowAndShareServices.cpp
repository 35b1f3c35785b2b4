#include "app/ShowAndShareServices.h"

#include "app/App.h"
#include "app/dashboard/AccountSignIn.h"
#include "app/mainwindow/MainFrame.h"
#include "images/browser/ImageViewHostWindow.h"
#include "model/project/ProjectManager.h"
#include "online/service/AccountIdentity.h"
#include "online/service/RestConnector.h"
#include "online/social/FacebookRestDataAccess.h"
#include "ordering/social/FacebookIntegration.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Timer.h"
#include "slideshow/music/SlideshowMusic.h"
#include "slideshow/options/SlideShowOptionsDialog.h"
#include "slideshow/options/SlideshowOptionsData.h"
#include "slideshow/player/SlideShowWindow.h"

#include <memory>
#include <string>

namespace {

std::unique_ptr<FacebookIntegration>& Sharing() {
    static std::unique_ptr<FacebookIntegration> sharing;
    return sharing;
}

void ShowOnMainWindow(const std::shared_ptr<OrvixPopup>& popup) {
    if (const auto main = MainFrame::Current())
        main->AddPopup(popup);
}

FacebookIntegration::Services SharingServices() {
    FacebookIntegration::Services services;
    services.AddPopup = ShowOnMainWindow;
    services.ClosePopupLayer = [] { MainFrame::ClosePopupLayer(); };
    services.UserId = [] { return AccountIdentity::UserID(); };
    services.SignIn = &WhenSignedInOnMainWindow;
    services.IsOnline = [] { return RestConnector::IsOnline(); };
    services.MakeDataAccess = [] { return std::make_shared<FacebookRestDataAccess>(); };
    return services;
}

// The show over the options the popup saved, on the screen they name; returns once it has ended.
void PlaySlideshow(const SlideshowOptionsData& options) {
    const auto window = SlideShowWindow::SlideShowWindow::Create(options, ProjectManager::Instance(),
                                                                 &SlideshowMusic::OpenTrack);
    window->ShowModal();
}

} // namespace

void LaunchSlideshowOptions(App& app) {
    const auto& browser = app.ImageBrowser();
    if (!browser)
        return;
    auto& settings = SettingsManager::Instance();
    auto options = std::make_shared<SlideshowOptionsData>(settings);
    auto popup = OrvixPopup::Create<SlideShowOptionsDialog>(options, settings, App::WhereAmI(),
                                                            &SlideshowMusic::OpenTrack);
    const std::weak_ptr<ImageViewHostWindow::ImageViewHostWindow> weak = browser;
    popup->CloseHandlers().Add([weak, options](OrvixPopup& closed) {
        const auto action =
            closed.ValueDictionary.Lookup<std::string>(SlideShowOptionsDialog::kActionKey, {});
        if (action.empty())
            return;
        closed.ValueDictionary.Remove(SlideShowOptionsDialog::kActionKey);
        // The popup is still closing: its layer goes once it has, then the show plays.
        platform::Timer::CallLater(0, [weak, options, action] {
            if (const auto shown = weak.lock())
                shown->ClosePopupLayer();
            if (action == "play")
                PlaySlideshow(*options);
        });
    });
    browser->AddPopup(popup);
}

void WhenSignedInOnMainWindow(std::function<void()> then) {
    AccountSignIn::WhenSignedIn(
        ShowOnMainWindow, [] { MainFrame::ClosePopupLayer(); }, std::move(then));
}

void RegisterShowAndShareServices(App&) {
    Sharing() = std::make_unique<FacebookIntegration>(SharingServices());
}

void ShareOnFacebook(std::function<std::shared_ptr<platform::Picture>()> render) {
    if (Sharing())
        Sharing()->ShareOnFacebook(std::move(render));
}

void UnregisterShowAndShareServices() {
    Sharing().reset();
}
