#pragma once
// Signing in to the online service and registering an account with what the sign-in and
// registration panels hand over. A successful sign-in or registration keeps the account's
// e-mail address and user id (AccountIdentity) and records the login with the service; any other
// outcome keeps the identity as it was and says why in words for the user. Passwords go only to
// the service, never to the log or the preferences.
//
// Show offers the sign-in panel over the main window: a panel that closes with an action is
// answered here, a failed sign-in shows its reason and offers the panel again, the registration
// panel's link returns to sign-in. Main thread only; each call waits for the service.
#include <functional>
#include <memory>
#include <optional>
#include <string>

class OrvixPopup;

namespace AccountSignIn {

inline constexpr const char* kWrongCredentials = "The e-mail address or the password is not correct.";
inline constexpr const char* kNoConnection =
    "Orvix Direct could not be reached. Please check the internet connection and try again.";
inline constexpr const char* kAddressTaken =
    "An account with this e-mail address exists already. Please log in with it.";
inline constexpr const char* kRegistrationFailed =
    "The account could not be created. Please try again later.";

enum class Outcome { SignedIn, Refused, NoConnection, AddressTaken };

struct Result {
    Outcome Kind = Outcome::Refused;
    // For the user; empty when signed in.
    std::string Message;
};

Result LogIn(const std::string& email, const std::string& password);
Result Register(const std::string& email, const std::string& password, const std::string& firstName,
                const std::string& lastName);

// The values a closed sign-in or registration panel left ("action" "login" with "email" and
// "password", or "create" with the names too): the call they ask for. Nothing for a panel closed
// without an action, or whose action was the registration panel's link.
std::optional<Result> Answer(OrvixPopup& panel);

// Puts `panel` before the user (in a popup layer) and runs `done` with the outcome once signed
// in or registered; a refusal shows its message and the sign-in panel again.
using PopupShower = std::function<void(const std::shared_ptr<OrvixPopup>& panel)>;
void Show(const PopupShower& show, std::function<void()> done = {});

// What acts for the account (an order, a share) runs only for a signed-in one: `then` runs at
// once when an account is signed in, else the sign-in panel is shown and `then` runs once the
// user has signed in or registered, on a later turn of the event loop after `closeLayer` has
// taken the closing panel's layer away. Nothing runs when the user gives up.
void WhenSignedIn(const PopupShower& show, std::function<void()> closeLayer, std::function<void()> then);

} // namespace AccountSignIn
