#include "app/dashboard/AccountSignIn.h"

#include "online/service/AccountIdentity.h"
#include "online/service/RestConnector.h"
#include "platform/Dialogs.h"
#include "platform/Timer.h"
#include "ui/dialogs/CreateAccountPanel.h"
#include "ui/dialogs/LoginPanel.h"

#include <optional>

namespace AccountSignIn {
namespace {

std::string Text(const OrvixPopup& panel, const char* key) {
    return panel.ValueDictionary.Lookup<std::string>(key, {});
}

// The account the service answered with becomes the signed-in one.
Result Keep(const platform::JSONItem& reply, const std::string& email) {
    const auto* idValue = reply.IsObject() ? reply.Find("id") : nullptr;
    const auto id = idValue ? idValue->ToText() : std::string();
    if (id.empty())
        return {Outcome::Refused, kWrongCredentials};
    AccountIdentity::SetUserID(id);
    AccountIdentity::SetUserEmail(email);
    RestConnector::UpdateLastLogin(id);
    return {Outcome::SignedIn, {}};
}

std::string ErrorMark(const platform::JSONItem& reply) {
    const auto* mark = reply.IsObject() ? reply.Find("orvixError") : nullptr;
    return mark ? mark->ToText() : std::string();
}

} // namespace

Result LogIn(const std::string& email, const std::string& password) {
    const auto reply = RestConnector::LogIn(email, password);
    if (!reply)
        return {Outcome::Refused, kWrongCredentials};
    if (ErrorMark(*reply) == "connection")
        return {Outcome::NoConnection, kNoConnection};
    return Keep(*reply, email);
}

Result Register(const std::string& email, const std::string& password, const std::string& firstName,
                const std::string& lastName) {
    const auto reply = RestConnector::CreateUser(email, password, firstName, lastName);
    if (!reply)
        return {Outcome::Refused, kRegistrationFailed};
    const auto mark = ErrorMark(*reply);
    if (mark == "connection")
        return {Outcome::NoConnection, kNoConnection};
    if (mark == "email")
        return {Outcome::AddressTaken, kAddressTaken};
    const auto kept = Keep(*reply, email);
    return kept.Kind == Outcome::SignedIn ? kept : Result{Outcome::Refused, kRegistrationFailed};
}

std::optional<Result> Answer(OrvixPopup& panel) {
    const auto action = Text(panel, "action");
    // The password is taken out of the panel's values as it is used, so it does not stay there.
    const auto password = Text(panel, "password");
    panel.ValueDictionary.Remove("password");
    if (action == "login" && panel.ValueDictionary.HasKey("email"))
        return LogIn(Text(panel, "email"), password);
    if (action == "create")
        return Register(Text(panel, "email"), password, Text(panel, "firstName"), Text(panel, "lastName"));
    return std::nullopt;
}

void Show(const PopupShower& show, std::function<void()> done) {
    auto login = OrvixPopup::Create<LoginPanel>();
    login->CloseHandlers().Add([show, done](OrvixPopup& panel) {
        const auto result = Answer(panel);
        if (!result)
            return;
        if (result->Kind == Outcome::SignedIn) {
            if (done)
                done();
            return;
        }
        platform::Dialogs().ShowMessage(result->Message);
        Show(show, done);
    });
    show(login);
}

void WhenSignedIn(const PopupShower& show, std::function<void()> closeLayer, std::function<void()> then) {
    if (!AccountIdentity::UserID().empty()) {
        then();
        return;
    }
    Show(show, [closeLayer = std::move(closeLayer), then = std::move(then)] {
        platform::Timer::CallLater(0, [closeLayer, then] {
            if (closeLayer)
                closeLayer();
            then();
        });
    });
}

} // namespace AccountSignIn
