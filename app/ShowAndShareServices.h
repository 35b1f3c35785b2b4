#pragma once
// Wires the slideshow and social sharing into the program: the image browser's slideshow button
// opens the slideshow options over the browser and plays the show on the main window's screen;
// the album designer's canvas menu shares the spread on Facebook through the online service,
// offering the sign-in first when no account is signed in.

#include <functional>

class App;

// Runs `then` for a signed-in account, first offering the sign-in over the main window when
// nobody is signed in (AccountSignIn::WhenSignedIn).
void WhenSignedInOnMainWindow(std::function<void()> then);

// At start-up, after the image services.
void RegisterShowAndShareServices(App& app);
// When the application object goes.
void UnregisterShowAndShareServices();
