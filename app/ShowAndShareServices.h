#pragma once
// Wires the slideshow and social sharing into the program: the image browser's slideshow button
// opens the slideshow options over the browser and plays the show on the main window's screen;
// the design modules share what they show on Facebook through the online service (the main window
// hands ShareOnFacebook to their views), offering the sign-in first when no account is signed in.

#include <functional>
#include <memory>

class App;
namespace platform {
class Picture;
}

// Opens the slideshow options over the image browser the application shows (nothing without
// one); the choice "play" plays the show. The browser's slideshow button.
void LaunchSlideshowOptions(App& app);

// Runs `then` for a signed-in account, first offering the sign-in over the main window when
// nobody is signed in (AccountSignIn::WhenSignedIn).
void WhenSignedInOnMainWindow(std::function<void()> then);

// At start-up, after the image services.
void RegisterShowAndShareServices(App& app);
// Shares the picture the function renders on Facebook, offering the sign-in first; nothing
// before the start-up registered the sharing or after the application object went.
void ShareOnFacebook(std::function<std::shared_ptr<platform::Picture>()> render);

// When the application object goes.
void UnregisterShowAndShareServices();
